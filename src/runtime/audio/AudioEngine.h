#pragma once

#include <memory>

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/Mixer.h"

namespace rt {

class Clock;

// The sound of one runtime run: the mixer and the device it plays on. Starts on the null
// device, so headless runs and tests never touch a sound card; a window switches to the
// system's device with openSdlDevice().
class AudioEngine {
public:
    explicit AudioEngine(Clock& clock);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    Mixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }
    // Plays through the system's sound device from now on (silence, logged, when none opens).
    // Channels already playing carry on.
    void openSdlDevice();
    // The mobile "ambient" playback mode (mix with other apps, obey the silent switch) has no
    // meaning on a desktop: does nothing and reports success.
    bool setAmbientMode() { return true; }

    // In the frame, after the input: a device without output catches up with the clock, then
    // SOUND_COMPLETE goes to every channel that ended.
    void update();

private:
    Clock& clock_;
    double lastMs_;
    Mixer mixer_;
    // Declared after the mixer: the device, and its audio thread, go first.
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace rt
