#pragma once

#include <SDL.h>

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/NullAudioDevice.h"

namespace rt {

class Mixer;

// The system's sound device at 44100 Hz, float stereo, 1024-frame buffers; SDL's callback runs
// Mixer::mix on SDL's audio thread. When no device opens (no sound card, as under CI) it says
// so in the log and acts as the null device: silence, never a failed start.
class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(Mixer& mixer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOutputting() const override { return device_ != 0; }
    void advance(double ms) override;

private:
    static void SDLCALL fill(void* mixer, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    NullAudioDevice silence_;
};

}  // namespace rt
