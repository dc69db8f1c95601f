/*
 * Checks the WAV writer by reading its output back with the separate decoder in WavReader.h, so a
 * mistake in the layout can't cancel itself out. The first two tests decode what Wav::encode
 * returns in memory; the last writes real files with Wav::save below the test output directory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "Wav.h"
#include "WavReader.h"

namespace synth {
namespace {

TEST(Wav, HeaderDescribes16BitPcmAt44100) {
    for (int channels : {1, 2}) {
        Audio audio;
        audio.channels = channels;
        audio.samples.assign(static_cast<std::size_t>(10 * channels), 0.25f);
        const auto bytes = Wav::encode(audio);
        // 44 bytes of header and 10 frames of 2 bytes per channel: 64 bytes for mono, 84 for
        // stereo. Fatal, so nothing is decoded from a buffer of the wrong size.
        ASSERT_EQ(bytes.size(), 44u + 10u * 2u * static_cast<unsigned>(channels));
        const auto wav = test::decodeWav(bytes);
        EXPECT_EQ(wav.format, 1) << "integer PCM";
        EXPECT_EQ(wav.channels, channels);
        EXPECT_EQ(wav.rate, 44100);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.blockAlign, 2 * channels);
        EXPECT_EQ(wav.byteRate, 44100 * 2 * channels);
        EXPECT_EQ(wav.frames(), 10u);
    }
}

TEST(Wav, SamplesAreRoundedClampedAndInterleaved) {
    Audio audio;
    audio.channels = 2;
    // The values show rounding to the nearest step: 0.5 × 32767 = 16383.5 becomes 16384 and -0.25
    // becomes -8192. 0.6 of a step gives 1, where cutting off the fraction would give 0. The
    // values of ±1.5 stop at full scale.
    audio.samples = {0.0f, -0.0f, 1.0f, -1.0f, 1.5f, -1.5f, 0.5f, -0.25f, 0.6f / 32767, -1.4f / 32767};
    const auto wav = test::decodeWav(Wav::encode(audio));
    const std::vector<std::int16_t> expected = {0, 0, 32767, -32767, 32767, -32767, 16384, -8192, 1, -1};
    EXPECT_EQ(wav.samples, expected) << "full scale is 32767 both ways; beyond it is clipped, not wrapped";
}

TEST(Wav, SaveReplacesTheFileWholeAndReportsAnUnwritablePath) {
    const auto dir = std::filesystem::path(MUNYARI_TEST_OUTPUT_DIR) / "soundsynth";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "save.wav").string();
    Audio audio;
    audio.samples.assign(100, 0.5f);
    Wav::save(path, audio);
    // The second file is shorter than the first, so bytes left over from the 100 samples would
    // show up when it is read back.
    audio.samples.assign(3, 0.5f);
    Wav::save(path, audio);
    EXPECT_EQ(test::readWav(path).frames(), 3u);
    // No file with the .part suffix may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    const auto bad = (dir / "no-such-dir" / "x.wav").string();
    try {
        Wav::save(bad, audio);
        // FAIL records the failure and returns without throwing, so the handler below doesn't
        // catch it. The error must contain the full path.
        FAIL() << "an unwritable path must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace synth
