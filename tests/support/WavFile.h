/*
 * Builds small audio files from raw sample data: a typed sample vector is flattened to bytes, and
 * those bytes are written behind a fixed 44-byte header.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// A canonical WAV file: format tag 1 (integer PCM) or 3 (float), `bits` per sample.
inline void writeWav(const std::string& path, int rate, int channels, int format, int bits,
                     const std::vector<uint8_t>& data) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Bytes per frame: 2 channels of 16 bits give 4.
    const int blockAlign = channels * bits / 8;
    f.write("RIFF", 4);
    // The size leaves out the 8 bytes up to itself: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36.
    u32(36 + static_cast<uint32_t>(data.size()));
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(static_cast<uint16_t>(format));
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * blockAlign));
    u16(static_cast<uint16_t>(blockAlign));
    u16(static_cast<uint16_t>(bits));
    f.write("data", 4);
    u32(static_cast<uint32_t>(data.size()));
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

template <class T>
std::vector<uint8_t> bytesOf(const std::vector<T>& values) {
    // The bytes keep the host's order.
    std::vector<uint8_t> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

}  // namespace testsupport
