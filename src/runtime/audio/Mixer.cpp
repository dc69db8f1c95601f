/*
 * Sums the playing channels into the device's buffer and passes channels between the main thread
 * and the mixing thread. play() puts a channel in channels_; mix() adds its samples and moves it
 * to left_ once it no longer plays; deliverEndNotices() or stopAll() takes it from there on the
 * main thread and closes its reader. The mutex guards both lists and the master gain, and is
 * released before files are closed or listeners run.
 */
#include "runtime/audio/Mixer.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/audio/SoundReader.h"

namespace rt {

std::shared_ptr<SoundChannel> Mixer::play(std::shared_ptr<const Sound> sound, double startMs, int loops,
                                          double volume) {
    if (!sound) throw std::invalid_argument("play: the sound is null");
    if (!(startMs >= 0))
        throw std::invalid_argument("play: the start offset must be milliseconds >= 0, got " + std::to_string(startMs));
    if (loops < 0) throw std::invalid_argument("play: loops must be >= 0, got " + std::to_string(loops));
    // An offset at or past the known length becomes the frame count without conversion, so a huge
    // or infinite one never reaches the rounding to an integer.
    const int64_t wanted = startMs >= sound->lengthMs() ? sound->frames() : Sound::msToFrames(startMs);
    // The reader first: a sound held from its first play is decoded there, which settles its length.
    std::unique_ptr<SoundReader> reader = sound->reader(std::min(wanted, sound->frames()));
    // Read again because a failed first decode leaves 0 frames: start and end are then both 0 and
    // the channel ends at its first mix.
    const int64_t end = sound->frames();
    const int64_t start = std::min(wanted, end);
    // Nothing to repeat: looping an empty stretch would spin without moving.
    if (start == end) loops = 0;
    std::shared_ptr<SoundChannel> channel(new SoundChannel(std::move(sound), std::move(reader), start, loops, volume));
    std::lock_guard lock(mutex_);
    channels_.push_back(channel);
    return channel;
}

void Mixer::mixChannel(SoundChannel& channel, float* out, int frames) {
    // At volume 1 a sample of -32768 becomes -1.0 and 16384 becomes 0.5.
    const float gain = static_cast<float>(channel.volume()) / 32768.0f;
    const int64_t end = channel.endFrame_;
    int64_t cursor = channel.cursor_.load(std::memory_order_relaxed);
    // Only Playing turns into Ended, so a channel stopped during this mix keeps its state and
    // gives no end notice.
    const auto finish = [&channel] {
        auto playing = SoundChannel::State::Playing;
        channel.state_.compare_exchange_strong(playing, SoundChannel::State::Ended);
    };
    int done = 0;
    try {
        while (done < frames) {
            // With end 1000, start 200, cursor 900 and 512 frames to fill, the first pass takes
            // 100, the loop seeks back to 200, and the second takes 412, leaving the cursor at
            // 612.
            const int want = static_cast<int>(std::min<int64_t>(frames - done, end - cursor));
            const std::span<const int16_t> in = want > 0 ? channel.reader_->next(want) : std::span<const int16_t>();
            float* to = out + 2 * done;
            for (std::size_t i = 0; i < in.size(); ++i) to[i] += gain * static_cast<float>(in[i]);
            const int n = static_cast<int>(in.size() / 2);
            done += n;
            cursor += n;
            if (cursor < end) continue;
            if (channel.loopsLeft_ > 0) {
                --channel.loopsLeft_;
                cursor = channel.startFrame_;
                channel.reader_->seek(cursor);
            } else {
                finish();
                break;
            }
        }
    } catch (const SoundError& e) {
        // Only noted here; release() logs it later on the main thread.
        channel.problem_ = e.what();
        finish();
    }
    channel.cursor_.store(cursor, std::memory_order_relaxed);
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (const auto& channel : channels_)
        if (channel->isPlaying()) mixChannel(*channel, out, frames);
    for (auto& channel : channels_)
        if (!channel->isPlaying()) left_.push_back(std::move(channel));
    std::erase(channels_, nullptr);
    const float master = static_cast<float>(master_);
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
}

void Mixer::setMasterVolume(double volume) {
    std::lock_guard lock(mutex_);
    // NaN fails the comparison too and becomes 0.
    master_ = volume > 0 ? volume : 0;
}

double Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void Mixer::stopAll() {
    std::vector<std::shared_ptr<SoundChannel>> stopped;
    {
        std::lock_guard lock(mutex_);
        stopped.swap(channels_);
        stopped.insert(stopped.end(), left_.begin(), left_.end());
        left_.clear();
    }
    for (const auto& channel : stopped) {
        release(*channel);
        channel->stop();
    }
}

void Mixer::release(SoundChannel& channel) {
    if (!channel.problem_.empty()) channel.sound_->warnOnce(channel.problem_);
    // Done without the lock, which is sound only because mix() can no longer reach this channel.
    channel.reader_.reset();
}

std::size_t Mixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return std::count_if(channels_.begin(), channels_.end(), [](const auto& c) { return c->isPlaying(); });
}

void Mixer::deliverEndNotices() {
    std::vector<std::shared_ptr<SoundChannel>> left;
    {
        std::lock_guard lock(mutex_);
        // Emptying the list first lets a listener call play(), which locks the same non-recursive
        // mutex. Channels that end meanwhile wait for the next call.
        left.swap(left_);
    }
    // A listener may stop a channel further down the list: its state is read at its turn.
    for (const auto& channel : left) {
        release(*channel);
        if (channel->state_.load() != SoundChannel::State::Ended) continue;
        Event complete(SoundChannel::SOUND_COMPLETE);
        channel->dispatchEvent(complete);
    }
}

}  // namespace rt
