#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/audio/Sound.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// The two Ogg files here were made once from a 441 Hz sine of amplitude 0.5 written by a
// script, with `oggenc -q 4`: tone-441hz-mono.ogg is 11025 mono frames at 44100 Hz,
// tone-22050hz.ogg the same tone at 22050 Hz.
const std::string audioDir = std::string(MUNYARI_TEST_DIR) + "/runtime/audio/";

std::string outputPath(const std::string& name) {
    fs::create_directories(MUNYARI_TEST_OUTPUT_DIR);
    return std::string(MUNYARI_TEST_OUTPUT_DIR) + "/" + name;
}

// A canonical WAV file: format tag 1 (integer PCM) or 3 (float), `bits` per sample.
void writeWav(const std::string& path, int rate, int channels, int format, int bits, const std::vector<uint8_t>& data) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const int blockAlign = channels * bits / 8;
    f.write("RIFF", 4);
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
    std::vector<uint8_t> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

TEST(SoundFromSamples, WidensMonoAndClipsOutOfRange) {
    const auto mono = Sound::fromSamples({0.5f, -0.25f, 2.0f, -3.0f}, 1);
    EXPECT_EQ(mono->frames(), 4);
    EXPECT_EQ(mono->samples(), (std::vector<int16_t>{16384, 16384, -8192, -8192, 32767, 32767, -32768, -32768}));
    const auto stereo = Sound::fromSamples({0.5f, -0.5f});
    EXPECT_EQ(stereo->samples(), (std::vector<int16_t>{16384, -16384}));
}

TEST(SoundFromSamples, LengthIsFramesAtTheOneRate) {
    EXPECT_DOUBLE_EQ(Sound::fromSamples(std::vector<float>(44100 * 2))->lengthMs(), 1000);
    EXPECT_DOUBLE_EQ(Sound::fromSamples(std::vector<float>(441), 1)->lengthMs(), 10);
    EXPECT_DOUBLE_EQ(Sound::fromSamples({})->lengthMs(), 0);
}

TEST(SoundFromSamples, RejectsBadLayouts) {
    EXPECT_THROW(Sound::fromSamples({0, 0, 0}, 2), std::invalid_argument);
    EXPECT_THROW(Sound::fromSamples({0, 0}, 3), std::invalid_argument);
    EXPECT_THROW(Sound::fromSamples({0, 0}, 0), std::invalid_argument);
}

// Every sample format SDL reads comes out as 16-bit stereo with the same frames (SDL converts
// 8-bit and float through a 32767 scale, hence one step of tolerance).
TEST(SoundLoad, ReadsWavSampleFormats) {
    struct Case {
        const char* name;
        int channels, format, bits;
        std::vector<uint8_t> data;
        std::vector<int16_t> expected;
        int tolerance;
    };
    const Case cases[] = {
        {"s16-stereo.wav", 2, 1, 16, bytesOf<int16_t>({1000, -2000, 32767, -32768}), {1000, -2000, 32767, -32768}, 0},
        {"s16-mono.wav", 1, 1, 16, bytesOf<int16_t>({1000, -2000}), {1000, 1000, -2000, -2000}, 0},
        {"u8-mono.wav", 1, 1, 8, {0xC0, 0x40, 0x80}, {16384, 16384, -16384, -16384, 0, 0}, 1},
        {"f32-stereo.wav", 2, 3, 32, bytesOf<float>({0.5f, -0.5f}), {16384, -16384}, 1},
    };
    for (const Case& c : cases) {
        const std::string path = outputPath(c.name);
        writeWav(path, Sound::SAMPLE_RATE, c.channels, c.format, c.bits, c.data);
        const auto sound = Sound::load(path);
        ASSERT_EQ(sound->samples().size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(sound->samples()[i], c.expected[i], c.tolerance) << c.name << " sample " << i;
    }
}

TEST(SoundLoad, DecodesOggVorbisToTheExactLength) {
    const auto sound = Sound::load(audioDir + "tone-441hz-mono.ogg");
    ASSERT_EQ(sound->frames(), 11025);
    EXPECT_DOUBLE_EQ(sound->lengthMs(), 250);
    int peak = 0;
    bool sidesEqual = true;
    for (int64_t f = 0; f < sound->frames(); ++f) {
        const int16_t left = sound->samples()[2 * f], right = sound->samples()[2 * f + 1];
        sidesEqual = sidesEqual && left == right;
        peak = std::max(peak, std::abs(static_cast<int>(left)));
    }
    EXPECT_TRUE(sidesEqual) << "mono is widened to both sides";
    EXPECT_NEAR(peak, 16384, 1000) << "the 0.5 sine survives the codec";
}

TEST(SoundLoad, RejectsFilesItCannotUseNamingTheFile) {
    const std::string wav22050 = outputPath("rate-22050.wav");
    writeWav(wav22050, 22050, 2, 1, 16, bytesOf<int16_t>({0, 0}));
    const std::string wavSurround = outputPath("six-channels.wav");
    writeWav(wavSurround, Sound::SAMPLE_RATE, 6, 1, 16, bytesOf<int16_t>({0, 0, 0, 0, 0, 0}));
    const std::string text = outputPath("not-a-sound.ogg");
    std::ofstream(text) << "just some text";
    const std::string truncatedWav = outputPath("truncated.wav");
    std::ofstream(truncatedWav, std::ios::binary) << "RIFF\x10\0\0\0WAVEfmt ";
    const std::string truncatedOgg = outputPath("truncated.ogg");
    std::ofstream(truncatedOgg, std::ios::binary) << "OggS\0\x02";

    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {audioDir + "tone-22050hz.ogg", "sample rate 22050 Hz; every sound must be 44100 Hz"},
        {wav22050, "sample rate 22050 Hz"},
        {wavSurround, "6 channels"},
        {outputPath("missing.wav"), "cannot be read"},
        {text, "neither an Ogg Vorbis nor a WAV file"},
        {truncatedWav, "not a readable WAV file"},
        {truncatedOgg, "not a readable Ogg Vorbis file"},
    };
    for (const Case& c : cases) {
        try {
            Sound::load(c.path);
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const SoundError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(c.path + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace rt
