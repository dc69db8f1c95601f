#pragma once

#include <functional>
#include <future>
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
    // Opens the system's sound device on a thread of its own (on a sound server that can take
    // tens of milliseconds, which the first picture need not wait for) and plays through it
    // from the first update() after it opened (silence, logged, when none opens). Until then
    // the null device keeps time, so sounds played meanwhile are heard from where they have
    // got to; channels already playing carry on.
    void openSdlDevice();
    // The same with any device, made by `open` on the opening thread.
    void openDevice(std::function<std::unique_ptr<AudioDevice>()> open);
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
    // A device being opened; going, it waits for the opening to end.
    std::future<std::unique_ptr<AudioDevice>> opening_;
};

}  // namespace rt
