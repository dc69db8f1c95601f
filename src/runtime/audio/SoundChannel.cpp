#include "runtime/audio/SoundChannel.h"

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundReader.h"

namespace rt {

SoundChannel::SoundChannel(std::shared_ptr<const Sound> sound, std::unique_ptr<SoundReader> reader,
                           int64_t startFrame, int loops, double volume)
    : sound_(std::move(sound)),
      startFrame_(startFrame),
      endFrame_(sound_->frames()),
      loopsLeft_(loops),
      reader_(std::move(reader)),
      cursor_(startFrame) {
    setVolume(volume);
}

SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const { return Sound::framesToMs(cursor_.load(std::memory_order_relaxed)); }

void SoundChannel::setVolume(double v) { volume_.store(v > 0 ? v : 0, std::memory_order_relaxed); }

// The mixer drops a stopped channel at its next pass (on the mixing thread) and hands it back
// to the main thread to be released, so stop() needs no access to the mixer.
void SoundChannel::stop() { state_.store(State::Stopped); }

}  // namespace rt
