#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

class SoundChannel;
class SoundReader;

// A sound file that cannot be used: the message names the file and what is wrong.
class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sound at the one rate, SAMPLE_RATE, played as interleaved 16-bit stereo. Every asset has that
// rate, so the mixer never resamples (SDL's converter loses the tail of a short sound). Its
// samples are held decoded (from now, or from its first play) or read from the file as each
// playing needs them. Held by shared_ptr: a playing channel keeps its sound alive.
class Sound : public std::enable_shared_from_this<Sound> {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Decoded now and held. Ogg Vorbis (through vorbisfile, sample-exact length) or WAV, told
    // apart by the file's first bytes; mono is widened to both sides. Throws SoundError naming
    // the file when it cannot be read, is neither format, is damaged, has more than two channels
    // or a rate other than SAMPLE_RATE.
    static std::shared_ptr<Sound> load(const std::string& path);
    // Only the file's head is read now (its format and length, with load's errors for a file
    // that is not usable); the samples are decoded at the first play and held from then on: for
    // the many sounds a run may never play.
    static std::shared_ptr<Sound> loadOnFirstPlay(const std::string& path);
    // The head is read now as for loadOnFirstPlay; the samples are never held whole: each playing
    // reads its own way through the file, a stretch at a time. For long music.
    // A WAV in another sample format than 16-bit PCM is decoded now and held instead.
    static std::shared_ptr<Sound> stream(const std::string& path);
    // Samples in [-1, 1] (beyond is clipped), interleaved when `channels` is 2. Throws
    // std::invalid_argument for another channel count or a partial last frame.
    static std::shared_ptr<Sound> fromSamples(const std::vector<float>& samples, int channels = 2);

    // The length, as the file's head tells it until a sound held from its first play is decoded
    // (0 when its samples turned out damaged there).
    int64_t frames() const { return frames_; }
    double lengthMs() const { return framesToMs(frames()); }
    // Left, right, left, right... Decodes a sound held from its first play; empty for a
    // streamed sound.
    const std::vector<int16_t>& samples() const;
    bool streamed() const { return streamed_; }

    // Main thread: where one playing reads its samples, from `startFrame` on. A file that fails
    // here (damaged, gone since) gives no samples and is named once in a warning.
    std::unique_ptr<SoundReader> reader(int64_t startFrame) const;
    // Reads every sample as a playing would: the one line naming the file and what is wrong, or
    // nothing. For the asset check.
    std::optional<std::string> problem() const;
    // Main thread: names a fault met while playing in a warning, once per sound.
    void warnOnce(const std::string& problem) const;

    // Plays on the running runtime's mixer: Runtime::current().audio().mixer().play(...).
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1);

    // Nearest frame; positions are whole frames.
    static int64_t msToFrames(double ms);
    static double framesToMs(int64_t frames) { return static_cast<double>(frames) * 1000.0 / SAMPLE_RATE; }

private:
    // How an opened file's samples are kept (load() holds them from the start).
    enum class Keeping { FromFirstPlay, Streamed };
    explicit Sound(std::vector<int16_t> stereo);
    Sound(Keeping keeping, std::string path, int64_t frames);
    static std::shared_ptr<Sound> open(const std::string& path, Keeping keeping);
    void decodeOnFirstPlay() const;

    const std::string path_;
    const bool streamed_ = false;
    const bool decodesOnFirstPlay_ = false;
    mutable int64_t frames_ = 0;
    mutable std::vector<int16_t> samples_;
    mutable std::once_flag decoded_;
    mutable std::atomic<bool> warned_{false};
};

}  // namespace rt
