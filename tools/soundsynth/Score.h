#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Envelope.h"
#include "Oscillator.h"

namespace synth {

// How one part of a track sounds. Times in seconds unless the name says beats.
struct MusicVoice {
    std::string name;
    int line = 0;
    Wave wave = Wave::Square;
    double duty = 0.5;
    double volume = 0.5;
    Envelope envelope;
    double pan = 0;  // -1 left .. 1 right
    double vibrato = 0;  // semitones
    double vibratoRate = 5.5;
    double vibratoDelay = 0.2;
    double detune = 0;  // cents of a second oscillator beside the first; 0 = none
    double lowpass = 0;  // Hz; 0 = none
    double drop = 0;  // semitones above the note that each note starts at and falls from (drums)
    double dropTime = 0.05;
    double band = 0;  // noise: band-pass centre; 0 = white
    double q = 1;
    double echoBeats = 0;  // 0 = no echo
    double feedback = 0.3;
    double wet = 0.3;
};

struct ScoreNote {
    double start = 0;  // beats from the top of the track (a beat is a quarter note)
    double length = 0;  // beats
    double gate = 1;  // the part of the length that sounds before the release
    std::vector<double> notes;  // MIDI note numbers: one, or a chord
    double velocity = 1;
};

struct MusicPart {
    MusicVoice voice;
    std::vector<ScoreNote> notes;
    double length = 0;  // beats
};

struct Score {
    std::string file;
    double tempo = 0;  // beats per minute
    double beatsPerBar = 4;
    double swing = 0.5;  // where the off-beat eighth falls within its beat; 0.5 is straight
    float peak = 0.7f;
    std::vector<MusicPart> parts;

    double lengthBeats() const { return parts.empty() ? 0 : parts.front().length; }
    double lengthSeconds() const { return lengthBeats() * 60 / tempo; }
};

// A track in MML-like text: settings lines, `voice NAME key=value...` lines and note lines
// `NAME: o4 l8 c d e f | g2 g2 |`. Throws RecipeError naming the file and line.
Score parseScore(std::string_view text, const std::string& file);

}  // namespace synth
