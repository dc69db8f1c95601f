#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rt {

// One channel's way through a sound's samples, as interleaved 16-bit stereo: from memory, or from
// the file a stretch at a time (music would take megabytes decoded whole). Made on the main
// thread, then read only by the mixing thread while the channel plays.
class SoundReader {
public:
    virtual ~SoundReader() = default;

    // The next frames from the position, at most `frames` and at least one before the end; valid
    // until the next call. Throws SoundError naming the file for damaged data, also for a file
    // that ends before its length.
    virtual std::span<const int16_t> next(int frames) = 0;
    // Moves to `frame` of the sound (not past its end). Throws SoundError like next().
    virtual void seek(int64_t frame) = 0;

    // Reads the stereo samples of a held sound.
    static std::unique_ptr<SoundReader> fromMemory(const std::vector<int16_t>& stereo);
};

// A sound file read a stretch at a time: Ogg Vorbis (through vorbisfile), or a WAV of 16-bit PCM
// straight from the file; mono is widened to both sides.
class SoundFileReader : public SoundReader {
public:
    // Reads the file's head: its format, channels, rate and length. Null for a WAV of another
    // sample format (SDL converts those whole). Throws SoundError naming the file when it cannot
    // be read, is neither format, is damaged, has more than two channels or another rate than
    // Sound::SAMPLE_RATE.
    static std::unique_ptr<SoundFileReader> open(const std::string& path);

    int64_t frames() const { return frames_; }
    // Every sample from the start: the whole sound decoded.
    std::vector<int16_t> readAll();

protected:
    explicit SoundFileReader(int64_t frames) : frames_(frames) {}

private:
    const int64_t frames_;
};

// The one check of a sound file's format, shared by every decoder.
void checkSoundFormat(const std::string& path, long rate, int channels);

}  // namespace rt
