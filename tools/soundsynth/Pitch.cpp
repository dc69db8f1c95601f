/*
 * Converts between frequencies, note numbers and semitones, and reads note names into Hz through
 * the same numbering.
 */
#include "Pitch.h"

#include <cctype>
#include <cmath>

namespace synth {

double noteFrequency(double note) { return 440.0 * std::exp2((note - 69) / 12); }
double semitones(double ratio) { return 12 * std::log2(ratio); }
double fromSemitones(double semitones) { return std::exp2(semitones / 12); }

std::optional<double> parseNoteName(std::string_view text) {
    static constexpr int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2) return std::nullopt;
    const int letter = std::toupper(static_cast<unsigned char>(text[0])) - 'A';
    if (letter < 0 || letter > 6) return std::nullopt;
    int note = offsets[letter];
    std::size_t i = 1;
    if (text[i] == '#') note += 1, ++i;
    else if (text[i] == 'b') note -= 1, ++i;
    // "C#" has a sharp but no octave, so it is refused.
    if (i == text.size()) return std::nullopt;
    int octave = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        // Checking inside the loop stops a long run of digits before it can overflow.
        octave = octave * 10 + (text[i] - '0');
        if (octave > 9) return std::nullopt;
    }
    // C4 is 12 * 5 + 0 = 60 and A4 is 69, or 440 Hz.
    return noteFrequency(12 * (octave + 1) + note);
}

}  // namespace synth
