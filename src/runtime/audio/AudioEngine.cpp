#include "runtime/audio/AudioEngine.h"

#include <chrono>

#include <SDL.h>

#include "runtime/audio/NullAudioDevice.h"
#include "runtime/audio/SdlAudioDevice.h"
#include "runtime/time/Clock.h"

namespace rt {

AudioEngine::AudioEngine(Clock& clock)
    : clock_(clock), lastMs_(clock.nowMs()), device_(std::make_unique<NullAudioDevice>(mixer_)) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::openSdlDevice() {
    openDevice([this] {
        auto device = std::make_unique<SdlAudioDevice>(mixer_);
        // SDL keeps state for each thread that calls it (its error text), which it frees by
        // itself only for threads of its own making; the device keeps what it needs of it.
        SDL_TLSCleanup();
        return device;
    });
}

void AudioEngine::openDevice(std::function<std::unique_ptr<AudioDevice>()> open) {
    opening_ = std::async(std::launch::async, std::move(open));
}

void AudioEngine::update() {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        device_ = opening_.get();
        device_->start();
    }
    const double now = clock_.nowMs();
    device_->advance(now - lastMs_);
    lastMs_ = now;
    mixer_.deliverEndNotices();
}

}  // namespace rt
