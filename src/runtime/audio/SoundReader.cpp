/*
 * Delivers a sound as interleaved 16-bit stereo, a stretch at a time, from memory or from an Ogg
 * Vorbis or WAV file. SoundFileReader::open picks the decoder by the first four bytes; that
 * decoder reads the head, has checkSoundFormat judge it and builds a reader that knows its length
 * in frames. From then on next() and seek() share one position, and the spans that file readers
 * return point into their own buffers, so each must be used before the next call. An empty span
 * marks the end, which is what readAll() loops on.
 */
#include "runtime/audio/SoundReader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "runtime/audio/Sound.h"

namespace rt {

namespace {

// Frames decoded per stretch: a few device buffers.
constexpr int kStretchFrames = 4096;

// Keeps only a reference: the vector must outlive the reader and must not change while it is read.
class MemoryReader : public SoundReader {
public:
    explicit MemoryReader(const std::vector<int16_t>& stereo) : pcm_(stereo) {}

    std::span<const int16_t> next(int frames) override {
        // at_ counts samples, two to a frame. With 10 samples and at_ at 8, next(4) gives the 2
        // samples left; at the end it gives an empty span.
        const std::size_t n = std::min<std::size_t>(2 * static_cast<std::size_t>(frames), pcm_.size() - at_);
        const std::span<const int16_t> out(pcm_.data() + at_, n);
        at_ += n;
        return out;
    }
    // Without the clamp, the unsigned subtraction in next() would wrap around for a position past
    // the end.
    void seek(int64_t frame) override { at_ = std::min(2 * static_cast<std::size_t>(frame), pcm_.size()); }

private:
    const std::vector<int16_t>& pcm_;
    std::size_t at_ = 0;
};

// Writes `frames` frames of `channels`-channel samples as stereo.
void widen(const int16_t* in, int frames, int channels, int16_t* stereo) {
    if (channels == 2) {
        std::memcpy(stereo, in, sizeof(int16_t) * 2 * static_cast<std::size_t>(frames));
        return;
    }
    // Mono 5, 7 becomes 5, 5, 7, 7, so the output needs room for twice the frames.
    for (int i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = in[i];
}

class OggReader : public SoundFileReader {
public:
    static std::unique_ptr<SoundFileReader> open(const std::string& path) {
        auto file = std::make_unique<OggVorbis_File>();
        // After a failed ov_fopen there is nothing to clear: vorbisfile closes the file itself.
        if (ov_fopen(path.c_str(), file.get()) != 0) throw SoundError(path + ": not a readable Ogg Vorbis file");
        int64_t frames = 0;
        try {
            frames = lengthOf(path, *file);
        } catch (const SoundError&) {
            // No OggReader exists yet whose destructor would close the file, so it is cleared here
            // before the error goes on.
            ov_clear(file.get());
            throw;
        }
        return std::unique_ptr<SoundFileReader>(new OggReader(path, std::move(file), frames));
    }
    ~OggReader() override { ov_clear(file_.get()); }

    std::span<const int16_t> next(int frames) override {
        // Decodes only once the last packet is used up, so a call may give fewer frames than
        // asked. From 1024 decoded frames, two calls for 600 give 600, then 424.
        if (used_ == decoded_) decode();
        const int n = std::min(frames, decoded_ - used_);
        const std::span<const int16_t> out(stereo_.data() + 2 * used_, 2 * static_cast<std::size_t>(n));
        used_ += n;
        at_ += n;
        return out;
    }

    void seek(int64_t frame) override {
        at_ = std::min(frame, frames());
        // Drops what is left of the old packet; otherwise next() would first hand out frames from
        // before the seek.
        used_ = decoded_ = 0;
        if (const int error = ov_pcm_seek(file_.get(), at_); error != 0)
            throw SoundError(path_ + ": damaged Ogg Vorbis data (vorbisfile error " + std::to_string(error) + ")");
    }

private:
    static constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

    OggReader(const std::string& path, std::unique_ptr<OggVorbis_File> file, int64_t frames)
        : SoundFileReader(frames), path_(path), file_(std::move(file)) {}

    // Checks every link's format: the length is in frames at the one rate.
    static int64_t lengthOf(const std::string& path, OggVorbis_File& file) {
        // An Ogg file may chain several streams, each with its own rate and channel count, so
        // checking the first is not enough.
        for (int link = 0; link < ov_streams(&file); ++link) {
            const vorbis_info* info = ov_info(&file, link);
            checkSoundFormat(path, info->rate, info->channels);
        }
        // -1 asks for the total over all links; an error comes back negative and counts as length
        // 0.
        const ogg_int64_t total = ov_pcm_total(&file, -1);
        return total > 0 ? total : 0;
    }

    // One packet or so, as vorbisfile gives it, widened to stereo; next() hands it out in parts.
    void decode() {
        int link = 0;
        // Asks for signed 2-byte samples in the machine's byte order; n is in bytes. raw_ holds
        // 2048 stereo or 4096 mono frames, and either fits stereo_ once widened.
        const long n = ov_read(file_.get(), reinterpret_cast<char*>(raw_.data()), sizeof raw_, kBigEndian, 2, 1, &link);
        if (n < 0) throw SoundError(path_ + ": damaged Ogg Vorbis data (vorbisfile error " + std::to_string(n) + ")");
        // ov_read gives 0 at the end of the data. Everything decoded so far has been handed out by
        // now, so at_ tells exactly how many frames are lacking.
        if (n == 0 && at_ < frames())
            throw SoundError(path_ + ": damaged Ogg Vorbis data (it ends " + std::to_string(frames() - at_) +
                             " frames before its length)");
        // Asked for the link just read, since a chain may change between mono and stereo. 4096
        // bytes of stereo are 1024 frames.
        const int channels = ov_info(file_.get(), link)->channels;
        decoded_ = static_cast<int>(n / (2 * channels));
        used_ = 0;
        widen(raw_.data(), decoded_, channels, stereo_.data());
    }

    const std::string path_;
    std::unique_ptr<OggVorbis_File> file_;
    int64_t at_ = 0;
    std::array<int16_t, kStretchFrames> raw_{};
    std::array<int16_t, 2 * kStretchFrames> stereo_{};
    // Frames in stereo_, and how many of them next() has handed out; when equal, the buffer is
    // spent.
    int decoded_ = 0;
    int used_ = 0;
};

// The head of a WAV file, as far as reading its samples straight needs it.
struct WavHead {
    int channels = 0;
    long rate = 0;
    bool pcm16 = false;
    long dataOffset = -1;
    int64_t dataBytes = 0;
};

// Puts little-endian bytes together on any machine: 44 AC 00 00 gives 0xAC44, 44100. The top byte
// is made unsigned first, as shifting it as an int could reach the sign bit.
uint32_t u32At(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t u16At(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Walks the chunks up to the samples. A head it cannot follow leaves dataOffset at -1.
WavHead readWavHead(std::FILE* f) {
    WavHead head;
    unsigned char riff[12];
    if (std::fread(riff, 1, 12, f) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return head;
    bool haveFormat = false;
    for (unsigned char chunk[8]; std::fread(chunk, 1, 8, f) == 8;) {
        const uint32_t size = u32At(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            // Samples that come before their format cannot be interpreted, so the offset stays -1.
            if (haveFormat) {
                head.dataOffset = std::ftell(f);
                head.dataBytes = size;
            }
            return head;
        }
        // The upper limit keeps the read inside fmt; a format chunk of another size is skipped
        // like an unknown one.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= 64) {
            unsigned char fmt[64];
            if (std::fread(fmt, 1, size, f) != size) return head;
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format.
            const uint16_t tag = u16At(fmt) == 0xFFFE && size >= 26 ? u16At(fmt + 24) : u16At(fmt);
            head.channels = u16At(fmt + 2);
            head.rate = static_cast<long>(u32At(fmt + 4));
            const int blockAlign = u16At(fmt + 12), bits = u16At(fmt + 14);
            // The block size must agree too: 4 bytes a frame for stereo, 2 for mono, with no
            // padding between samples.
            head.pcm16 = tag == 1 && bits == 16 && blockAlign == 2 * head.channels;
            haveFormat = true;
            // Chunks are padded to an even length: one of 17 bytes is followed by a byte that is
            // not part of the next header.
            if (size % 2 && std::fseek(f, 1, SEEK_CUR) != 0) return head;
        } else if (std::fseek(f, size + (size % 2), SEEK_CUR) != 0) {
            return head;
        }
    }
    return head;
}

class WavReader : public SoundFileReader {
public:
    // Null when the head is not one of 16-bit PCM it can follow.
    static std::unique_ptr<SoundFileReader> open(const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) throw SoundError(path + ": cannot be read");
        const WavHead head = readWavHead(f);
        if (head.dataOffset >= 0) checkSoundFormat(path, head.rate, head.channels);
        // A data chunk longer than the file (a recording cut short) holds what is there.
        const bool streams = head.dataOffset >= 0 && head.pcm16 && std::fseek(f, 0, SEEK_END) == 0;
        // The file position is now the file's size. If the head claims 1000 bytes from offset 44
        // but the file has 444, 400 remain: 100 stereo frames.
        const int64_t bytes = streams ? std::min<int64_t>(head.dataBytes, std::ftell(f) - head.dataOffset) : 0;
        // Goes back to the first sample, because next() reads on from wherever the file stands.
        if (!streams || std::fseek(f, head.dataOffset, SEEK_SET) != 0) {
            std::fclose(f);
            return nullptr;
        }
        return std::unique_ptr<SoundFileReader>(new WavReader(path, f, head, bytes / (2 * head.channels)));
    }
    ~WavReader() override { std::fclose(file_); }

    std::span<const int16_t> next(int frames) override {
        // At the end nothing is left, so want is 0 and the span comes out empty without touching
        // the file.
        const int want = static_cast<int>(std::min<int64_t>({frames, kStretchFrames, this->frames() - at_}));
        const int got = want > 0 ? static_cast<int>(std::fread(raw_.data(), 2 * channels_, want, file_)) : 0;
        if (got < want) throw SoundError(path_ + ": cannot be read (it ends before its length)");
        // WAV samples are little-endian; a big-endian machine has to swap each one's bytes.
        if constexpr (std::endian::native == std::endian::big) {
            for (int i = 0; i < got * channels_; ++i) {
                const auto v = static_cast<uint16_t>(raw_[i]);
                raw_[i] = static_cast<int16_t>(v >> 8 | v << 8);
            }
        }
        widen(raw_.data(), got, channels_, stereo_.data());
        at_ += got;
        return {stereo_.data(), 2 * static_cast<std::size_t>(got)};
    }

    void seek(int64_t frame) override {
        at_ = std::min(frame, frames());
        // Frame 100 of a stereo file with its data at 44 lies at byte 44 + 100 * 4 = 444.
        if (std::fseek(file_, dataOffset_ + static_cast<long>(at_) * 2 * channels_, SEEK_SET) != 0)
            throw SoundError(path_ + ": cannot be read");
    }

private:
    WavReader(const std::string& path, std::FILE* file, const WavHead& head, int64_t frames)
        : SoundFileReader(frames), path_(path), file_(file), channels_(head.channels), dataOffset_(head.dataOffset) {}

    const std::string path_;
    std::FILE* const file_;
    const int channels_;
    const long dataOffset_;
    int64_t at_ = 0;
    std::array<int16_t, 2 * kStretchFrames> raw_{};
    std::array<int16_t, 2 * kStretchFrames> stereo_{};
};

}  // namespace

// The rate is tested first, so a file wrong in both is reported for its rate.
void checkSoundFormat(const std::string& path, long rate, int channels) {
    if (rate != Sound::SAMPLE_RATE)
        throw SoundError(path + ": sample rate " + std::to_string(rate) + " Hz; every sound must be " +
                         std::to_string(Sound::SAMPLE_RATE) + " Hz");
    if (channels != 1 && channels != 2)
        throw SoundError(path + ": " + std::to_string(channels) + " channels; a sound is mono or stereo");
}

std::unique_ptr<SoundReader> SoundReader::fromMemory(const std::vector<int16_t>& stereo) {
    return std::make_unique<MemoryReader>(stereo);
}

std::unique_ptr<SoundFileReader> SoundFileReader::open(const std::string& path) {
    char magic[4] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // False both for a file that does not open and for one shorter than four bytes. It is closed
    // again, as the chosen decoder opens the path afresh.
    const bool read = f && std::fread(magic, 1, sizeof magic, f) == sizeof magic;
    if (f) std::fclose(f);
    if (!read) throw SoundError(path + ": cannot be read");
    if (std::memcmp(magic, "OggS", 4) == 0) return OggReader::open(path);
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavReader::open(path);
    throw SoundError(path + ": neither an Ogg Vorbis nor a WAV file");
}

std::vector<int16_t> SoundFileReader::readAll() {
    std::vector<int16_t> pcm;
    pcm.reserve(2 * static_cast<std::size_t>(frames_));
    seek(0);
    // Each stretch is copied before the next call overwrites it. The reader is left at its end.
    for (std::span<const int16_t> stretch; !(stretch = next(kStretchFrames)).empty();)
        pcm.insert(pcm.end(), stretch.begin(), stretch.end());
    return pcm;
}

}  // namespace rt
