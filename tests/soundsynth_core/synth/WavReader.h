/*
 * Turns the bytes of a WAV file back into header fields and samples for tests to compare. readWav
 * loads a file and hands it to decodeWav, which checks the RIFF header and then walks the chunks
 * one after another, reading numbers through le. A layout it refuses ends in a std::runtime_error,
 * so a returned WavData has had a format chunk.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace synth::test {

// An independent, strict reading of a WAV file, to check what the tool writes: the RIFF layout,
// the format chunk and the samples.
struct WavData {
    // The header fields are kept as read, so that a test can compare each with the value it
    // expects.
    int format = 0;
    int channels = 0;
    int rate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;

    // Divides by the channel count, so it needs a header with at least one channel; in a default
    // WavData the count is 0.
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
    // Sample i of channel c, in [-1, 1).
    double at(std::size_t frame, int channel = 0) const {
        // Dividing by 32768 maps the lowest sample, -32768, to exactly -1 and the highest, 32767,
        // to just under 1.
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] / 32768.0;
    }
};

// Reads an unsigned little-endian number of up to four bytes, starting from the last, most
// significant byte. The bytes 44 AC 00 00 in hex give 0xAC44 = 44100. The range is checked first,
// so a number that runs past the end throws.
inline std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    if (at + static_cast<std::size_t>(bytes) > b.size()) throw std::runtime_error("truncated");
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

inline WavData decodeWav(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not RIFF/WAVE");
    // The RIFF size leaves out the four-byte tag and the size field itself, hence the 8.
    if (le(b, 4, 4) != b.size() - 8) throw std::runtime_error("RIFF size is not the file size less 8");
    WavData wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string tag(reinterpret_cast<const char*>(b.data() + at), 4);
        const std::uint32_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // Checked before the body is used, so the sample loop stays within the buffer.
        if (body + size > b.size()) throw std::runtime_error("chunk " + tag + " runs past the end");
        // Chunk tags have four characters, so this one ends in a space.
        if (tag == "fmt ") {
            wav.format = static_cast<int>(le(b, body, 2));
            wav.channels = static_cast<int>(le(b, body + 2, 2));
            wav.rate = static_cast<int>(le(b, body + 4, 4));
            wav.byteRate = static_cast<int>(le(b, body + 8, 4));
            wav.blockAlign = static_cast<int>(le(b, body + 12, 2));
            wav.bits = static_cast<int>(le(b, body + 14, 2));
            haveFormat = true;
        } else if (tag == "data") {
            if (!haveFormat) throw std::runtime_error("data before fmt");
            if (size % 2 != 0) throw std::runtime_error("odd data size");
            // le gives 0 to 65535, and the cast to a signed 16-bit type brings back the sign:
            // 0xFFFF becomes -1.
            for (std::size_t i = 0; i < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(le(b, body + i, 2)));
        }
        // Chunks start at even offsets, and the stored size doesn't count the padding byte. A body
        // of 5 bytes is followed by one pad byte, so the step is 6. Chunks with other tags are
        // skipped in the same way.
        at = body + size + (size & 1);
    }
    if (!haveFormat) throw std::runtime_error("no fmt chunk");
    return wav;
}

inline WavData readWav(const std::string& path) {
    // Binary mode keeps the bytes as they are; text mode on Windows would translate line endings.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path + ": missing");
    return decodeWav(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));
}

}  // namespace synth::test
