#pragma once

#include <optional>
#include <string_view>

namespace synth {

// Equal temperament around A4 = 440 Hz; note 69 is A4 (the MIDI numbering).
double noteFrequency(double note);
double semitones(double ratio);
double fromSemitones(double semitones);

// "A4", "C#6", "Bb3" (letter, optional # or b, octave); nothing when the text is no note name.
std::optional<double> parseNoteName(std::string_view text);

}  // namespace synth
