#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

class SoundChannel;

// A sound file that cannot be used: the message names the file and what is wrong.
class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decoded PCM in memory: interleaved stereo, 16-bit, at SAMPLE_RATE. Every asset has that one
// rate, so the mixer never resamples (SDL's converter loses the tail of a short sound).
// Held by shared_ptr: a playing channel keeps its sound alive.
class Sound : public std::enable_shared_from_this<Sound> {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Ogg Vorbis (through vorbisfile, sample-exact length) or WAV (through SDL), told apart by
    // the file's first bytes; mono is widened to both sides. Throws SoundError naming the file
    // when it cannot be read, is neither format, is damaged, has more than two channels or a
    // rate other than SAMPLE_RATE.
    static std::shared_ptr<Sound> load(const std::string& path);
    // Samples in [-1, 1] (beyond is clipped), interleaved when `channels` is 2. Throws
    // std::invalid_argument for another channel count or a partial last frame.
    static std::shared_ptr<Sound> fromSamples(const std::vector<float>& samples, int channels = 2);

    int64_t frames() const { return static_cast<int64_t>(samples_.size() / 2); }
    double lengthMs() const { return framesToMs(frames()); }
    // Left, right, left, right...
    const std::vector<int16_t>& samples() const { return samples_; }

    // Plays on the running runtime's mixer: Runtime::current().audio().mixer().play(...).
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1);

    // Nearest frame; positions are whole frames.
    static int64_t msToFrames(double ms);
    static double framesToMs(int64_t frames) { return static_cast<double>(frames) * 1000.0 / SAMPLE_RATE; }

private:
    explicit Sound(std::vector<int16_t> stereo) : samples_(std::move(stereo)) {}

    std::vector<int16_t> samples_;
};

}  // namespace rt
