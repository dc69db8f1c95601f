#pragma once

#include <SDL.h>

#include <string>

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/NullAudioDevice.h"

namespace rt {

class Mixer;

// The system's sound device at 44100 Hz, float stereo, 1024-frame buffers; SDL's callback runs
// Mixer::mix on SDL's audio thread from start() on. When no device opens (no sound card, as
// under CI) start() says so in the log and it acts as the null device: silence, never a failed
// start.
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the device, paused; may run on a thread of its own (it touches neither the mixer
    // nor the log).
    explicit SdlAudioDevice(Mixer& mixer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOutputting() const override { return device_ != 0; }
    void advance(double ms) override;
    void start() override;

private:
    static void SDLCALL fill(void* mixer, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    // Why no device opened, for the log at start().
    std::string problem_;
    NullAudioDevice silence_;
};

}  // namespace rt
