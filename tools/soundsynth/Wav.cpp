/*
 * Builds a complete WAV file in memory from an Audio and puts it on disk. The small put helpers
 * append to one byte vector in file order, so the sequence of calls in encode is the file layout:
 * a 44-byte header, then the samples. Encoding finishes before save opens its output.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace synth {
namespace {

// Low byte first, as WAV requires, whatever the host's byte order: 0x1234 becomes 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Clamping first keeps the cast within 16 bits: 1.5 gives 32767, and -1 gives -32767.
std::int16_t toPcm(float sample) {
    const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    return static_cast<std::int16_t>(scaled);
}

}  // namespace

std::vector<std::uint8_t> Wav::encode(const Audio& audio) {
    const auto channels = static_cast<std::uint32_t>(audio.channels);
    const std::uint32_t blockAlign = channels * 2;
    const auto dataBytes = static_cast<std::uint32_t>(audio.frames() * blockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, channels);
    put32(out, SAMPLE_RATE);
    put32(out, SAMPLE_RATE * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::size_t i = 0; i < audio.frames() * channels; ++i)
        put16(out, static_cast<std::uint16_t>(toPcm(audio.samples[i])));
    return out;
}

void Wav::save(const std::string& path, const Audio& audio) {
    const auto bytes = encode(audio);
    const std::string partial = path + ".part";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error(path + ": cannot write the sound file");
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) throw std::runtime_error(path + ": cannot write the sound file (" + error.message() + ")");
}

}  // namespace synth
