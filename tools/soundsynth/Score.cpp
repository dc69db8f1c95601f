/*
 * Parses a music recipe into a Score, checking it as it goes. Tempo, meter and swing must come
 * before the voices, and the voices before the 'NAME:' lines of notes. Each voice has a PartWriter
 * that keeps its reading state from one such line to the next: it expands the repeats, then steps
 * through the text, appending notes to its part and advancing the part's length in beats. When the
 * lines run out, the voices are checked for equal length and a whole number of bars. The first
 * mistake throws a RecipeError.
 */
#include "Score.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "RecipeError.h"
#include "RecipeLine.h"

namespace synth {
namespace {

// Tolerance in beats or bars: lengths such as 4.0 / 12 are rounded, so their sums need not be
// exact and are not compared for equality.
constexpr double EPSILON = 1e-6;

std::string beatsText(double beats) {
    std::ostringstream out;
    out << beats;
    return out.str();
}

MusicVoice parseVoice(RecipeLine& line) {
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"pulse", Wave::Pulse}, {"saw", Wave::Saw}, {"noise", Wave::Noise},
    };
    if (line.words().size() != 1) line.fail("'voice' needs one name, like: voice lead wave=pulse");
    MusicVoice voice;
    voice.name = line.words().front();
    voice.line = line.line();
    const auto wave = line.word("wave", "square");
    const auto found = waves.find(wave);
    if (found == waves.end()) line.fail("wave=" + wave + " is none of sine, triangle, square, pulse, saw, noise");
    voice.wave = found->second;
    voice.duty = line.number("duty", 0.5, 0.05, 0.95);
    voice.volume = line.number("vol", 0.5, 0, 4);
    voice.envelope.attack = line.number("attack", 0.005, 0, 4);
    voice.envelope.decay = line.number("decay", 0, 0, 30);
    voice.envelope.sustain = line.number("sustain", 0, 0, 1);
    voice.envelope.release = line.number("release", 0.05, 0.002, 8);
    voice.pan = line.number("pan", 0, -1, 1);
    voice.vibrato = line.number("vibrato", 0, 0, 2);
    voice.vibratoRate = line.number("vrate", 5.5, 0.1, 20);
    voice.vibratoDelay = line.number("vdelay", 0.2, 0, 4);
    voice.detune = line.number("detune", 0, 0, 100);
    // 0 lies outside the accepted range, so it can only mean that no lowpass was given; band below
    // works the same way.
    voice.lowpass = line.number("lowpass", 0, 100, 20000);
    voice.drop = line.number("drop", 0, 0, 60);
    voice.dropTime = line.number("droptime", 0.05, 0.001, 2);
    voice.band = line.pitch("band", 0);
    voice.q = line.number("q", 1, 0.1, 50);
    voice.echoBeats = line.number("echo", 0, 0, 8);
    voice.feedback = line.number("feedback", 0.3, 0, 0.9);
    voice.wet = line.number("wet", 0.3, 0, 1);
    // Last, because a setting not yet read would be reported as unknown.
    line.finish();
    return voice;
}

// The note text of one part, read across its lines: octave, default length, volume and gate
// carry from one line to the next, as does a tie at the end of a line.
class PartWriter {
public:
    PartWriter(MusicPart& part, double beatsPerBar, const std::string& file)
        : part_(part), beatsPerBar_(beatsPerBar), file_(file) {}

    void write(std::string_view text, int line) {
        line_ = line;
        text_ = expandRepeats(text);
        pos_ = 0;
        while (pos_ < text_.size()) step();
    }

    bool tieOpen() const { return tie_; }

private:
    [[noreturn]] void fail(const std::string& message) const {
        throw RecipeError(file_, line_, part_.voice.name + ": " + message);
    }

    // "[c d e]3" becomes "c d e c d e c d e"; repeats nest.
    std::string expandRepeats(std::string_view text) const {
        std::string out;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == ']') fail("']' without '['");
            if (text[i] != '[') {
                out += text[i++];
                continue;
            }
            // Counts brackets to find the ']' that matches this '[', so in "[a [b]3 c]2" the outer
            // group runs to the last ']' and the inner one is left to the recursive call.
            int depth = 0;
            std::size_t close = i;
            for (; close < text.size(); ++close) {
                if (text[close] == '[') ++depth;
                if (text[close] == ']' && --depth == 0) break;
            }
            if (close == text.size()) fail("'[' is not closed on this line");
            const std::string inner = expandRepeats(text.substr(i + 1, close - i - 1));
            i = close + 1;
            int count = 2;
            if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                count = 0;
                // Reading stops once the count passes 64, so a long number cannot overflow before
                // it is refused.
                while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && count <= 64)
                    count = count * 10 + (text[i++] - '0');
                if (count < 1 || count > 64) fail("a repeat count " + std::to_string(count) + " is outside 1 to 64");
            }
            // The spaces keep neighbouring text apart: in "[c]3." the dot would otherwise lengthen
            // the last c, but with them it fails as an unknown command.
            for (int n = 0; n < count; ++n) out += " " + inner + " ";
        }
        return out;
    }

    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    int readInt(const char* what, int min, int max) {
        if (!std::isdigit(static_cast<unsigned char>(peek()))) fail(std::string(what) + " needs a number");
        int value = 0;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            value = value * 10 + (text_[pos_++] - '0');
            // Stops the value from overflowing; the callers' maximums are far below 1000, so the
            // range check still refuses it.
            if (value > 1000) break;
        }
        if (value < min || value > max)
            fail(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(min) + " to " +
                 std::to_string(max));
        return value;
    }

    // An optional length (1 whole, 4 quarter, 8 eighth, 3 and 6 and 12 triplets...) and dots.
    double readLength() {
        double beats = length_;
        if (std::isdigit(static_cast<unsigned char>(peek()))) {
            const int length = readInt("a length", 1, 64);
            // 64 covers the powers of two and 48 the triplet lengths 3, 6, 12, 24 and 48; 5
            // divides neither.
            if (64 % length != 0 && 48 % length != 0)
                fail("length " + std::to_string(length) + " is none of 1 2 3 4 6 8 12 16 24 32 48 64");
            // Beats are quarter notes: 8 gives 0.5 and 12 gives a third.
            beats = 4.0 / length;
        }
        // Each dot adds half of what the one before added: "4." is 1 + 0.5 = 1.5 beats and "4.."
        // is 1.75. Without a digit the dots apply to the default length.
        double dot = beats / 2;
        while (peek() == '.') {
            ++pos_;
            beats += dot;
            dot /= 2;
        }
        return beats;
    }

    // The letter must be one of a to g, as at() throws for others. With octave 4, c is 12 * 5 + 0
    // = 60, in the numbering where A4 is 69. Signs add up, so "c++" is 62.
    int readPitch(char letter) {
        static const std::map<char, int> offsets = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5}, {'g', 7}, {'a', 9}, {'b', 11}};
        int note = 12 * (octave_ + 1) + offsets.at(letter);
        while (peek() == '+' || peek() == '#' || peek() == '-') note += text_[pos_++] == '-' ? -1 : 1;
        return note;
    }

    // Adds a note or chord at the part's current end. After a '&' it lengthens the previous note
    // instead, which keeps its own start, gate and velocity: "c4&c8" is one note of 1.5 beats.
    // Chords are compared in written order, so "(c e)&(e c)" is refused.
    void addNote(std::vector<double> notes, double beats) {
        if (tie_) {
            tie_ = false;
            if (part_.notes.empty() || part_.notes.back().notes != notes) fail("'&' ties notes of different pitch");
            part_.notes.back().length += beats;
        } else {
            part_.notes.push_back(ScoreNote{part_.length, beats, gate_, std::move(notes), velocity_});
        }
        part_.length += beats;
    }

    void step() {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_++])));
        if (std::isspace(static_cast<unsigned char>(c))) return;
        switch (c) {
        case '|': {
            // Adding EPSILON before fmod keeps a sum that falls just short of the bar line, such
            // as 3.9999999 in 4/4, from appearing as almost 4 beats into the bar; it comes out
            // near 0 and passes. A length of 3.5 gives 3.5 and fails.
            const double intoBar = std::fmod(part_.length + EPSILON, beatsPerBar_) - EPSILON;
            if (std::fabs(intoBar) > EPSILON)
                fail("bar check: the notes so far end " + beatsText(intoBar) + (intoBar == 1 ? " beat" : " beats") +
                     " into bar " + std::to_string(static_cast<int>(part_.length / beatsPerBar_) + 1));
            return;
        }
        case 'o': octave_ = readInt("o (octave)", 0, 8); return;
        case '>': if (++octave_ > 8) fail("'>' above octave 8"); return;
        case '<': if (--octave_ < 0) fail("'<' below octave 0"); return;
        case 'l':
            // readLength() would accept a missing number and quietly keep the old default.
            if (!std::isdigit(static_cast<unsigned char>(peek()))) fail("l (default length) needs a number");
            length_ = readLength();
            return;
        case 'v': velocity_ = readInt("v (volume)", 0, 15) / 15.0; return;
        case 'q': gate_ = readInt("q (gate)", 1, 8) / 8.0; return;
        case '&':
            if (part_.notes.empty() || tie_) fail("'&' must follow a note");
            // Only noted here; the next addNote() does the joining, possibly on a later line.
            tie_ = true;
            return;
        case 'r': {
            if (tie_) fail("'&' cannot tie a rest");
            part_.length += readLength();
            return;
        }
        case '(': {
            // Saved because '>' and '<' inside the chord hold only up to its ')'.
            const int octave = octave_;
            std::vector<double> notes;
            while (peek() != ')') {
                const char inner = static_cast<char>(std::tolower(static_cast<unsigned char>(peek())));
                if (inner == '\0') fail("'(' chord is not closed on this line");
                ++pos_;
                if (inner == '>') ++octave_;
                else if (inner == '<') --octave_;
                else if (std::string_view("cdefgab").find(inner) != std::string_view::npos) notes.push_back(readPitch(inner));
                else if (!std::isspace(static_cast<unsigned char>(inner)))
                    fail(std::string("'") + inner + "' inside a chord: only notes, '>' and '<' go there");
            }
            ++pos_;
            octave_ = octave;
            if (notes.empty()) fail("an empty chord");
            addNote(std::move(notes), readLength());
            return;
        }
        default:
            break;
        }
        if (std::string_view("cdefgab").find(c) == std::string_view::npos)
            fail(std::string("'") + c + "' is not a note, rest or command");
        const int note = readPitch(c);
        addNote({static_cast<double>(note)}, readLength());
    }

    // References into the Score being built: the parts vector must not grow while a writer exists.
    MusicPart& part_;
    double beatsPerBar_;
    const std::string& file_;
    int line_ = 0;
    std::string text_;
    std::size_t pos_ = 0;
    int octave_ = 4;
    // In beats, so notes are quarters until an 'l' changes it.
    double length_ = 1;
    double velocity_ = 1;
    double gate_ = 7.0 / 8;
    bool tie_ = false;
};

void parseMeter(RecipeLine& line, Score& score) {
    if (line.words().size() != 1) line.fail("'meter' needs one value, like: meter 4/4");
    const auto& text = line.words().front();
    const auto slash = text.find('/');
    int top = 0;
    int bottom = 0;
    if (slash == std::string::npos || std::sscanf(text.c_str(), "%d/%d", &top, &bottom) != 2 || top < 1 ||
        top > 16 || (bottom != 2 && bottom != 4 && bottom != 8))
        line.fail("meter " + text + " is not a meter like 4/4, 3/4 or 6/8");
    // Beats stay quarter notes whatever the meter: 6/8 gives 6 * 4 / 8 = 3.
    score.beatsPerBar = top * 4.0 / bottom;
}

// Reads the single value of lines such as "tempo 120". The whole word must parse and lie within
// the limits, both included.
double settingValue(RecipeLine& line, double min, double max) {
    if (line.words().size() != 1) line.fail("'" + line.command() + "' needs one value");
    const auto& text = line.words().front();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        line.fail(line.command() + " " + text + " is not a number from " + beatsText(min) + " to " + beatsText(max));
    return value;
}

}  // namespace

Score parseScore(std::string_view text, const std::string& file) {
    Score score;
    score.file = file;
    std::map<std::string, PartWriter> writers;
    bool notesBegun = false;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i + 1);
        const std::string_view content = RecipeLine::stripComment(lines[i]);
        const auto colon = content.find(':');
        // The first blank after the line's first word. A colon before it makes a notes line, as in
        // "lead: c d"; in "lead : c" the colon comes too late and the line is read as a command.
        const auto firstSpace = content.find_first_of(" \t", content.find_first_not_of(" \t"));
        if (colon != std::string_view::npos && (firstSpace == std::string_view::npos || colon < firstSpace)) {
            const auto begin = content.find_first_not_of(" \t");
            const std::string name(content.substr(begin, colon - begin));
            // The parts are all declared by now, so the writers may hold references into them.
            if (!notesBegun)
                for (auto& part : score.parts)
                    writers.emplace(part.voice.name, PartWriter(part, score.beatsPerBar, score.file));
            notesBegun = true;
            const auto writer = writers.find(name);
            if (writer == writers.end())
                throw RecipeError(file, lineNumber, "notes for '" + name + "', which no 'voice' line declares");
            writer->second.write(content.substr(colon + 1), lineNumber);
            continue;
        }
        RecipeLine line(file, lineNumber, content);
        if (line.empty()) continue;
        const auto& command = line.command();
        if (command == "voice") {
            if (notesBegun) line.fail("declare every voice before the first notes");
            MusicPart part;
            part.voice = parseVoice(line);
            // The writers are keyed by name, so a second voice of the same name would get none of
            // its own.
            for (const auto& other : score.parts)
                if (other.voice.name == part.voice.name)
                    line.fail("voice " + part.voice.name + " is already declared on line " + std::to_string(other.voice.line));
            score.parts.push_back(std::move(part));
            continue;
        }
        if (!score.parts.empty() && (command == "meter" || command == "tempo" || command == "swing"))
            line.fail("'" + command + "' must come before the first voice");
        if (command == "tempo") score.tempo = settingValue(line, 20, 300);
        else if (command == "meter") parseMeter(line, score);
        else if (command == "swing") score.swing = settingValue(line, 0.5, 0.75);
        else if (command == "peak") score.peak = static_cast<float>(settingValue(line, 0.05, 0.98));
        else line.fail("'" + command + "' is none of tempo, meter, swing, peak, voice, or a voice's notes 'NAME:'");
        line.finish();
    }
    // A written tempo is at least 20, so 0 means that none was given.
    if (score.tempo == 0) throw RecipeError(file, 0, "no tempo");
    if (score.parts.empty()) throw RecipeError(file, 0, "no voices");
    // A tie may cross lines, so an unfinished one shows only after the last line.
    for (const auto& [name, writer] : writers)
        if (writer.tieOpen()) throw RecipeError(file, 0, name + ": the last '&' ties to nothing");
    const MusicPart& first = score.parts.front();
    for (const auto& part : score.parts) {
        // Rests count towards the length, so a voice of rests alone passes.
        if (part.length <= 0) throw RecipeError(file, part.voice.line, part.voice.name + " has no notes");
        if (std::fabs(part.length - first.length) > EPSILON)
            throw RecipeError(file, part.voice.line,
                              part.voice.name + " lasts " + beatsText(part.length) + " beats but " + first.voice.name +
                                  " " + beatsText(first.length) + ": every voice must loop together");
    }
    // The first voice stands for all, since the loop above found them equally long. In 3/4, 12
    // beats are 4 bars, while 13 give 4.33 and are refused.
    const double bars = first.length / score.beatsPerBar;
    if (std::fabs(bars - std::round(bars)) > EPSILON)
        throw RecipeError(file, 0, "the track lasts " + beatsText(bars) + " bars: a loop must end on a bar line");
    return score;
}

}  // namespace synth
