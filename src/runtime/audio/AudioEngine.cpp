#include "runtime/audio/AudioEngine.h"

#include <chrono>

#include "runtime/audio/NullAudioDevice.h"
#include "runtime/audio/SdlAudioDevice.h"
#include "runtime/time/Clock.h"

namespace rt {

AudioEngine::AudioEngine(Clock& clock)
    : clock_(clock), lastMs_(clock.nowMs()), device_(std::make_unique<NullAudioDevice>(mixer_)) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::openSdlDevice() {
    openDevice([this] { return std::make_unique<SdlAudioDevice>(mixer_); });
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
