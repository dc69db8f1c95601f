#pragma once

#include <cstdint>
#include <vector>

#include "runtime/audio/AudioDevice.h"

namespace rt {

class Mixer;

// Headless audio: mixes on the caller's thread, exactly as many frames as the clock moved.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer) : mixer_(mixer) {}

    bool isOutputting() const override { return false; }
    // Frames are counted from the total time, so 30 frames of 1000/30 ms mix exactly one
    // second of audio, with no drift from rounding each step.
    void advance(double ms) override;

private:
    Mixer& mixer_;
    double elapsedMs_ = 0;
    int64_t framesMixed_ = 0;
    std::vector<float> scratch_;
};

}  // namespace rt
