#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// The one rate of every sound the game loads: its mixer never resamples.
constexpr int SAMPLE_RATE = 44100;

// Rendered sound: samples in [-1, 1], interleaved when stereo.
struct Audio {
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / SAMPLE_RATE; }
    float peak() const;
    // Scales every sample so that the loudest one reaches `target`; silence stays silent.
    void normalize(float target);
};

inline std::size_t secondsToFrames(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * SAMPLE_RATE + 0.5);
}

}  // namespace synth
