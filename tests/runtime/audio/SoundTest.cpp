#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../../support/WavFile.h"
#include "runtime/audio/Mixer.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/platform/Log.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// The two Ogg files here were made once from a 441 Hz sine of amplitude 0.5 written by a
// script, with `oggenc -q 4`: tone-441hz-mono.ogg is 11025 mono frames at 44100 Hz,
// tone-22050hz.ogg the same tone at 22050 Hz. tone-3s-stereo.ogg was made once with libvorbisenc
// (VBR quality 0.1): 132300 stereo frames, 441 Hz on the left and 661.5 Hz on the right at
// amplitude 0.4, on several pages, so a seek and a damaged page land inside the audio.
const std::string audioDir = std::string(MUNYARI_TEST_DIR) + "/runtime/audio/";

std::string outputPath(const std::string& name) {
    fs::create_directories(MUNYARI_TEST_OUTPUT_DIR);
    return std::string(MUNYARI_TEST_OUTPUT_DIR) + "/" + name;
}

using testsupport::bytesOf;
using testsupport::writeWav;

// The three ways of opening a sound file.
struct Opener {
    const char* name;
    std::shared_ptr<Sound> (*open)(const std::string&);
};
const Opener kOpeners[] = {{"load", &Sound::load}, {"loadOnFirstPlay", &Sound::loadOnFirstPlay}, {"stream", &Sound::stream}};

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
    // A sound held from its first play or streamed has its head read at once: the same refusals.
    for (const Opener& open : kOpeners)
        for (const Case& c : cases) {
            try {
                open.open(c.path);
                ADD_FAILURE() << c.path << " was accepted by " << open.name;
            } catch (const SoundError& e) {
                const std::string message = e.what();
                EXPECT_EQ(message.rfind(c.path + ": ", 0), 0u) << message;
                EXPECT_NE(message.find(c.expected), std::string::npos) << open.name << ": " << message;
            }
        }
}

// Every channel's output until it ends, mixed in buffers of an odd size so stretches and seams
// fall anywhere in them.
std::vector<float> playedThrough(const std::shared_ptr<Sound>& sound, double startMs, int loops) {
    Mixer mixer;
    const auto channel = mixer.play(sound, startMs, loops);
    std::vector<float> out;
    std::vector<float> buffer(2 * 777);
    while (channel->isPlaying()) {
        mixer.mix(buffer.data(), 777);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
}

// Music is streamed and voices are decoded at their first play: both must sound as the sound held
// whole does, also from an offset and round the loop, where the file is read again from the offset.
TEST(SoundKeeping, StreamedAndFirstPlaySoundsPlayTheHeldSamplesRoundTheLoop) {
    std::vector<int16_t> stereo, mono;
    for (int i = 0; i < 10000; ++i) stereo.insert(stereo.end(), {static_cast<int16_t>(i * 7 % 30011 - 15000), static_cast<int16_t>(-i)});
    for (int i = 0; i < 9001; ++i) mono.push_back(static_cast<int16_t>(i * 13 % 20011 - 10000));
    const std::string stereoWav = outputPath("keeping-stereo.wav"), monoWav = outputPath("keeping-mono.wav");
    const std::string floatWav = outputPath("keeping-float.wav");
    writeWav(stereoWav, Sound::SAMPLE_RATE, 2, 1, 16, bytesOf(stereo));
    writeWav(monoWav, Sound::SAMPLE_RATE, 1, 1, 16, bytesOf(mono));
    writeWav(floatWav, Sound::SAMPLE_RATE, 2, 3, 32, bytesOf(std::vector<float>(2 * 5000, 0.25f)));
    struct Case {
        std::string path;
        bool streams;  // a float WAV is converted whole instead
    };
    const Case cases[] = {{stereoWav, true}, {monoWav, true}, {audioDir + "tone-3s-stereo.ogg", true},
                          {audioDir + "tone-441hz-mono.ogg", true}, {floatWav, false}};
    for (const Case& c : cases) {
        const auto held = Sound::load(c.path);
        const int64_t start = Sound::msToFrames(40);
        const std::vector<float> expected = playedThrough(held, 40, 2);
        ASSERT_GE(expected.size(), 2 * static_cast<std::size_t>(3 * (held->frames() - start))) << c.path;
        // Past the last frame comes the offset's frame again.
        const std::size_t seam = 2 * static_cast<std::size_t>(held->frames() - start);
        EXPECT_FLOAT_EQ(expected[seam], held->samples()[2 * start] / 32768.0f) << c.path;
        for (const Opener& open : kOpeners) {
            const auto sound = open.open(c.path);
            EXPECT_EQ(sound->frames(), held->frames()) << open.name << " " << c.path << ": the length from the head";
            EXPECT_EQ(sound->streamed(), c.streams && std::string(open.name) == "stream") << open.name << " " << c.path;
            EXPECT_EQ(playedThrough(sound, 40, 2), expected) << open.name << " " << c.path;
            EXPECT_EQ(sound->problem(), std::nullopt) << open.name << " " << c.path;
        }
    }
}

// A sound held from its first play reads its file then, not before: a run holds only what it played.
TEST(SoundKeeping, AFirstPlaySoundIsDecodedAtItsFirstPlayAndHeldFromThen) {
    const std::string path = outputPath("first-play.wav");
    writeWav(path, Sound::SAMPLE_RATE, 1, 1, 16, bytesOf<int16_t>({100, 200, 300}));
    const auto sound = Sound::loadOnFirstPlay(path);
    writeWav(path, Sound::SAMPLE_RATE, 1, 1, 16, bytesOf<int16_t>({400, 500, 600}));
    EXPECT_EQ(playedThrough(sound, 0, 0)[0], 400 / 32768.0f);
    writeWav(path, Sound::SAMPLE_RATE, 1, 1, 16, bytesOf<int16_t>({700, 800, 900}));
    EXPECT_EQ(playedThrough(sound, 0, 0)[0], 400 / 32768.0f);
    EXPECT_EQ(sound->samples(), (std::vector<int16_t>{400, 400, 500, 500, 600, 600}));
}

// A page of the music damaged after the head: the check names the file; in play the sound is
// silent from there and ends (the game goes on as if it had), named in one warning however often
// it plays. A voice damaged so is silent from its first play.
TEST(SoundKeeping, DamagedSamplesAreNamedByTheCheckAndOnceInPlay) {
    std::string bytes;
    {
        std::ifstream in(audioDir + "tone-3s-stereo.ogg", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t page = 0;
    for (int i = 0; i < 3; ++i) page = bytes.find("OggS", page + 1);  // the second page of samples
    ASSERT_NE(page, std::string::npos);
    for (std::size_t i = page + 60; i < page + 120; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x55);
    const std::string path = outputPath("damaged.ogg");
    std::ofstream(path, std::ios::binary) << bytes;

    std::vector<std::string> warnings;
    Log::toSink([&](const std::string& line) { warnings.push_back(line); });
    const auto music = Sound::stream(path);
    ASSERT_TRUE(music->problem());
    EXPECT_EQ(music->problem()->rfind(path + ": damaged Ogg Vorbis data", 0), 0u) << *music->problem();
    Mixer mixer;
    int completes = 0;
    for (int time = 0; time < 2; ++time) {
        const auto channel = mixer.play(music, 0, 3);
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, Listener([&completes](Event&) { ++completes; }));
        std::vector<float> buffer(2 * 1024);
        for (int i = 0; i < 200 && channel->isPlaying(); ++i) mixer.mix(buffer.data(), 1024);
        EXPECT_FALSE(channel->isPlaying());
        EXPECT_LT(channel->position(), music->lengthMs()) << "it ends where the damage is";
        mixer.deliverEndNotices();
    }
    EXPECT_EQ(completes, 2);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("sound: " + path + ": damaged Ogg Vorbis data", 0), 0u) << warnings[0];

    warnings.clear();
    const auto voice = Sound::loadOnFirstPlay(path);
    EXPECT_TRUE(voice->problem());
    const auto channel = mixer.play(voice);
    EXPECT_EQ(voice->frames(), 0);
    std::vector<float> buffer(2 * 64);
    mixer.mix(buffer.data(), 64);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(warnings.size(), 1u);
    Log::toSink(nullptr);
}

}  // namespace
}  // namespace rt
