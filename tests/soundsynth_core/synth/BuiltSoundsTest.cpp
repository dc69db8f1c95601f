// The sounds the build wrote, checked as the game will load them: all 75 of the catalogue, each
// a 16-bit WAV at 44100 Hz, of a length fit for its kind, below full scale, and without clicks
// where it starts, ends or loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WavReader.h"

namespace synth {
namespace {

enum class Kind { Effect, Music, Voice };

struct Asset {
    std::string name;
    Kind kind;
};

std::vector<Asset> catalogue() {
    std::vector<Asset> assets;
    for (int n = 1; n <= 13; ++n) assets.push_back({"SE_" + std::to_string(n), Kind::Effect});
    for (int n = 1; n <= 5; ++n) assets.push_back({"BGM_" + std::to_string(n), Kind::Music});
    for (int n = 0; n <= 56; ++n) assets.push_back({"VOICE_" + std::to_string(n), Kind::Voice});
    return assets;
}

test::WavData load(const std::string& name) {
    return test::readWav(std::string(MUNYARI_SOUND_DIR) + "/" + name + ".wav");
}

double peakOf(const test::WavData& wav) {
    int loudest = 0;
    for (auto s : wav.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest / 32768.0;
}

// The mean square of sample i, both channels of music mixed to one.
double squareAt(const test::WavData& wav, std::size_t i) {
    double mid = 0;
    for (int c = 0; c < wav.channels; ++c) mid += wav.at(i, c);
    mid /= wav.channels;
    return mid * mid;
}

double rmsOf(const test::WavData& wav) {
    double sum = 0;
    for (std::size_t i = 0; i < wav.frames(); ++i) sum += squareAt(wav, i);
    return std::sqrt(sum / static_cast<double>(wav.frames()));
}

// How loud a short sound is heard: the RMS of its loudest 50 ms.
double loudest50MsRms(const test::WavData& wav) {
    const std::size_t window = static_cast<std::size_t>(wav.rate) / 20;
    std::vector<double> sums{0};
    for (std::size_t i = 0; i < wav.frames(); ++i) sums.push_back(sums.back() + squareAt(wav, i));
    double best = 0;
    for (std::size_t i = 0; i + window <= wav.frames(); ++i) best = std::max(best, sums[i + window] - sums[i]);
    return std::sqrt(best / static_cast<double>(window));
}

double dB(double ratio) { return 20 * std::log10(ratio); }

// Played at per-play volume 1.5 by the gacha scene.
bool playedLoud(const std::string& name) { return name == "SE_11" || name == "SE_12"; }

TEST(BuiltSounds, EveryAssetOfTheCatalogueIsA16BitWavAt44100) {
    for (const auto& asset : catalogue()) {
        SCOPED_TRACE(asset.name);
        test::WavData wav;
        try {
            wav = load(asset.name);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << " (the build's sounds target writes it)";
            continue;
        }
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.rate, 44100);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.channels, asset.kind == Kind::Music ? 2 : 1);
    }
}

TEST(BuiltSounds, LengthsFitTheirKind) {
    for (const auto& asset : catalogue()) {
        const double seconds = load(asset.name).seconds();
        switch (asset.kind) {
        case Kind::Effect: EXPECT_TRUE(seconds >= 0.05 && seconds <= 3) << asset.name << ": " << seconds; break;
        case Kind::Music: EXPECT_TRUE(seconds >= 30 && seconds <= 60) << asset.name << ": " << seconds; break;
        case Kind::Voice: EXPECT_TRUE(seconds >= 0.15 && seconds <= 5) << asset.name << ": " << seconds; break;
        }
    }
}

TEST(BuiltSounds, PeaksLeaveHeadroomAlsoAtTheirPlayingVolume) {
    for (const auto& asset : catalogue()) {
        const double peak = peakOf(load(asset.name));
        EXPECT_GT(peak, 0.1) << asset.name << " is nearly silent";
        EXPECT_LT(peak * (playedLoud(asset.name) ? 1.5 : 1.0), 0.95) << asset.name;
    }
}

// A story tap plays over the opening story's music. At the first-launch levels the effect channel
// is 1 x 0.5 x 0.5 and the music's 1 x 0.5 x 0.8: a tap heard well under the music is not heard.
TEST(BuiltSounds, TheStoryTapStandsOutOverTheOpeningMusic) {
    const double tap = loudest50MsRms(load("SE_1")) * 0.25;
    const double music = rmsOf(load("BGM_1")) * 0.4;
    EXPECT_GT(dB(tap / music), -3.0) << "tap " << dB(tap) << " dBFS, music " << dB(music) << " dBFS";
}

TEST(BuiltSounds, EffectsAndVoicesStartAndEndInSilence) {
    for (const auto& asset : catalogue()) {
        if (asset.kind == Kind::Music) continue;
        const auto wav = load(asset.name);
        EXPECT_LT(std::fabs(wav.at(0)), 0.002) << asset.name;
        EXPECT_LT(std::fabs(wav.at(wav.frames() - 1)), 0.002) << asset.name;
    }
}

// A click at the loop point is a step between the last and the first sample far larger than the
// track's own steps. The bound is the largest second difference inside the track: a jump at the
// seam would be a corner no instrument in it makes.
TEST(BuiltSounds, MusicLoopsWithoutAJumpAtTheSeam) {
    for (const auto& asset : catalogue()) {
        if (asset.kind != Kind::Music) continue;
        const auto wav = load(asset.name);
        const std::size_t n = wav.frames();
        for (int channel = 0; channel < 2; ++channel) {
            const auto x = [&](std::size_t i) { return wav.at(i % n, channel); };
            std::vector<double> corners;
            for (std::size_t i = 1; i + 1 < n; ++i) corners.push_back(std::fabs(x(i + 1) - 2 * x(i) + x(i - 1)));
            std::sort(corners.begin(), corners.end());
            const double typical = corners[corners.size() * 999 / 1000];
            const double seam = std::max(std::fabs(x(n) - 2 * x(n - 1) + x(n - 2)), std::fabs(x(n + 1) - 2 * x(n) + x(n - 1)));
            EXPECT_LE(seam, typical) << asset.name << " channel " << channel;
            EXPECT_LT(std::fabs(x(0) - x(n - 1)), 0.05) << asset.name << " channel " << channel;
        }
    }
}

}  // namespace
}  // namespace synth
