#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Envelope.h"
#include "Oscillator.h"

namespace synth {

// One sound of an effect: a tone (with partials, a glide and vibrato) or filtered noise, played
// `count` times. Times in seconds, frequencies in Hz.
struct EffectLayer {
    int line = 0;
    Wave wave = Wave::Sine;  // Noise for a noise layer
    double duty = 0.5;
    double start = 0;
    double duration = 0;
    Envelope envelope;
    double volume = 1;

    double freq = 0;
    double glideTo = 0;  // 0 = no glide
    double glideTime = 0;  // 0 = over the whole duration
    double vibrato = 0;  // depth in semitones
    double vibratoRate = 6;
    std::vector<std::pair<double, double>> partials;  // frequency ratio, amplitude

    double band = 0;  // noise: band-pass centre, 0 = none
    double bandTo = 0;
    double q = 1;
    double lowpass = 0;
    double highpass = 0;

    int count = 1;
    double every = 0;
    double accel = 1;  // each gap is the one before times this
    double step = 0;  // semitones from one repeat to the next
    double fade = 1;  // volume factor from one repeat to the next
    double jitter = 0;  // random pitch spread in semitones (and volume spread)
    std::vector<double> notes;  // pitch of each repeat, cycled; replaces freq

    double onset(int repeat) const;
    double end() const { return onset(count - 1) + duration; }
};

struct EffectRecipe {
    std::string name;
    int line = 0;
    double length = 0;
    float peak = 0.8f;
    std::vector<EffectLayer> layers;
};

// The effect file: blocks that each open with
//     effect NAME [length=SECONDS] [peak=LEVEL]
// followed by `tone ...` and `noise ...` layer lines. Throws RecipeError naming file and line.
std::vector<EffectRecipe> parseEffects(std::string_view text, const std::string& file);

}  // namespace synth
