#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/EventDispatcher.h"
#include "runtime/tween/TweenEngine.h"

namespace rt {

class Sound;
class SoundReader;

// One playing of a sound, made by Mixer::play (or Sound::play). The mixing thread moves it;
// the game reads and steers it from the main thread, and may keep it after it ended or was
// stopped (it then keeps its last position). Its volume is the tween property "_sound_volume".
class SoundChannel : public EventDispatcher, public VolumeTarget {
public:
    // Dispatched on the main thread (by Mixer::deliverEndNotices) when the sound reached its
    // end after its last loop; never after stop().
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    ~SoundChannel() override;

    // Milliseconds into the sound: the start offset right after play(), advancing with
    // playback, back at the start offset after each loop, the sound's length once it ended.
    double position() const;
    // A gain, 1 = as recorded; below 0 is taken as 0.
    double volume() const override { return volume_.load(std::memory_order_relaxed); }
    void setVolume(double v) override;
    // Silences the channel for good; no SOUND_COMPLETE follows, even when the sound had just
    // ended and its notice was not delivered yet.
    void stop();
    bool isPlaying() const { return state_.load() == State::Playing; }
    const std::shared_ptr<const Sound>& sound() const { return sound_; }

private:
    friend class Mixer;
    enum class State { Playing, Ended, Stopped };

    SoundChannel(std::shared_ptr<const Sound> sound, std::unique_ptr<SoundReader> reader, int64_t startFrame,
                 int loops, double volume);

    const std::shared_ptr<const Sound> sound_;
    const int64_t startFrame_;
    const int64_t endFrame_;
    // Touched only by the mixing thread once the channel is in the mixer, and by the main thread
    // once it has left.
    int loopsLeft_;
    std::unique_ptr<SoundReader> reader_;
    std::string problem_;  // a fault met in the file while playing
    // Written by the mixing thread, read by the main thread.
    std::atomic<int64_t> cursor_;
    std::atomic<double> volume_;
    // Playing -> Ended by the mixing thread (compare-and-swap, so a stop() wins a race);
    // anything -> Stopped by the main thread.
    std::atomic<State> state_{State::Playing};
};

}  // namespace rt
