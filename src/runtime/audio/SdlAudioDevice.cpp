/*
 * Opens the default SDL output, whose callback pulls the mix, and falls back to the null device
 * when that fails. The constructor records a failure instead of throwing; start() then either
 * unpauses the device or logs the reason. Only one of callback and clock ever drives the mixer.
 */
#include "runtime/audio/SdlAudioDevice.h"

#include <string>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/Sound.h"
#include "runtime/platform/Log.h"

namespace rt {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : silence_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // Copied now because SDL's error text belongs to the calling thread, and start() may run
        // on another.
        problem_ = std::string("audio: no sound system (") + SDL_GetError() + "); playing silence";
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = Sound::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::fill;
    want.userdata = &mixer;
    // No changes allowed: SDL converts to the card's format itself, on the whole stream.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) problem_ = std::string("audio: no sound device opens (") + SDL_GetError() + "); playing silence";
}

void SdlAudioDevice::start() {
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 0);
    else
        Log::write(problem_);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing ends the callback, so it must come before the subsystem quits.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::advance(double ms) {
    if (!isOutputting()) silence_.advance(ms);
}

void SDLCALL SdlAudioDevice::fill(void* mixer, Uint8* stream, int bytes) {
    // A stereo float frame is 8 bytes, so 8192 bytes make 1024 frames.
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace rt
