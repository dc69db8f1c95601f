#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace rt {

class Sound;
class SoundChannel;

// Our own mixer: SDL2_mixer cannot start a sound at an offset nor tell a channel's position.
// mix() is called by the device's audio thread (or by the null device on the main thread);
// everything else is for the main thread. One mutex guards the channel lists; mix() holds it
// for one buffer (a few microseconds, more when a streamed sound reads its file), the main
// thread's calls only for a list change.
class Mixer {
public:
    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts `sound` `startMs` into it (an offset at or past its end plays nothing and ends at
    // the next mix). After reaching its end it starts again from the start offset `loops`
    // times, then ends. Throws std::invalid_argument for a null sound, a negative or NaN
    // offset or negative loops. A sound whose file fails (at the start or while playing) is
    // silent from there and ends, named once in a warning.
    std::shared_ptr<SoundChannel> play(std::shared_ptr<const Sound> sound, double startMs = 0, int loops = 0,
                                       double volume = 1);

    // Writes `frames` interleaved stereo frames: the sum of every playing channel times its
    // volume, times the master volume, clipped to [-1, 1]; moves the channels on by as much.
    // Channels that end or were stopped leave the mixer here.
    void mix(float* out, int frames);

    // A gain over every channel; below 0 is taken as 0.
    void setMasterVolume(double volume);
    double masterVolume() const;
    // Stops every channel; none of them gives an end notice, including those that ended and
    // whose notice was not delivered yet.
    void stopAll();
    // Channels in the mixer that have not ended or been stopped.
    std::size_t playingCount() const;

    // Main thread: dispatches SoundChannel::SOUND_COMPLETE for every channel that ended since
    // the last call, in the order they ended, and releases the channels that left (so no
    // listener is ever destroyed on the audio thread). A listener may play or stop sounds.
    void deliverEndNotices();

private:
    // Adds one channel's share of the buffer; ends the channel when it runs out, or when its
    // file turns out damaged.
    static void mixChannel(SoundChannel& channel, float* out, int frames);
    // Main thread, once the channel has left the mixer: names a fault met in its file and closes
    // the file.
    static void release(SoundChannel& channel);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<SoundChannel>> channels_;
    // Channels that left on the mixing thread, waiting for the main thread.
    std::vector<std::shared_ptr<SoundChannel>> left_;
    double master_ = 1;
};

}  // namespace rt
