/*
 * Turns elapsed milliseconds into mixer calls whose output is dropped.
 */
#include "runtime/audio/NullAudioDevice.h"

#include <algorithm>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/Sound.h"

namespace rt {

namespace {
constexpr int64_t chunkFrames = 1024;
}

void NullAudioDevice::advance(double ms) {
    if (!(ms > 0)) return;
    elapsedMs_ += ms;
    const int64_t due = Sound::msToFrames(elapsedMs_);
    scratch_.resize(2 * chunkFrames);
    // After the first 100 ms, 4410 frames are due: four chunks of 1024 and one of 314.
    while (framesMixed_ < due) {
        const int n = static_cast<int>(std::min(due - framesMixed_, chunkFrames));
        mixer_.mix(scratch_.data(), n);
        framesMixed_ += n;
    }
}

}  // namespace rt
