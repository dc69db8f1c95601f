#include "runtime/audio/AudioEngine.h"

#include "runtime/audio/NullAudioDevice.h"
#include "runtime/audio/SdlAudioDevice.h"
#include "runtime/time/Clock.h"

namespace rt {

AudioEngine::AudioEngine(Clock& clock)
    : clock_(clock), lastMs_(clock.nowMs()), device_(std::make_unique<NullAudioDevice>(mixer_)) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::openSdlDevice() {
    device_.reset();
    device_ = std::make_unique<SdlAudioDevice>(mixer_);
}

void AudioEngine::update() {
    const double now = clock_.nowMs();
    device_->advance(now - lastMs_);
    lastMs_ = now;
    mixer_.deliverEndNotices();
}

}  // namespace rt
