/*
 * Checks effect recipes from text to samples: parseEffects() turns blocks of layers into recipes
 * or reports an error with its line, and renderEffect() turns a recipe into audio. The renderer
 * tests write their recipes as text too, so they depend on the parser working. The audio is judged
 * by measuring it, with firstLoud() finding onsets and crossingRate() estimating pitch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectRecipe.h"
#include "EffectRenderer.h"
#include "RecipeTestSupport.h"

namespace synth {
namespace {

EffectRecipe parseOne(const std::string& text) {
    auto effects = parseEffects(text, "effects.txt");
    EXPECT_EQ(effects.size(), 1u);
    return effects.front();
}

// Index of the first sample at or after `from` whose magnitude reaches `level`.
std::size_t firstLoud(const Audio& audio, std::size_t from, float level) {
    for (std::size_t n = from; n < audio.samples.size(); ++n)
        if (std::fabs(audio.samples[n]) >= level) return n;
    // The sample count stands for "not found", so a missing onset gives a distance far from the
    // expected one.
    return audio.samples.size();
}

// Upward zero crossings per second over [from, to).
double crossingRate(const Audio& audio, std::size_t from, std::size_t to) {
    // Counts whole crossings, so a short window is coarse: over 0.05 s one crossing is worth 20
    // Hz, over 0.15 s about 7 Hz. The tolerances in the tests below allow for that.
    int crossings = 0;
    for (std::size_t n = from + 1; n < to; ++n)
        if (audio.samples[n - 1] < 0 && audio.samples[n] >= 0) ++crossings;
    return crossings * 44100.0 / static_cast<double>(to - from);
}

TEST(EffectRecipe, ReadsBlocksOfLayersWithTheirSettings) {
    const auto effects = parseEffects(
        "# a comment\n"
        "effect SE_1 length=0.5 peak=0.6\n"
        "  tone wave=pulse duty=0.25 freq=A4 to=A5 dur=0.2 decay=0.05 vol=0.5\n"
        "\n"
        "effect SE_2\n"
        "  noise band=3000 q=2 dur=0.01 count=3 every=0.1 accel=0.5\n",
        "effects.txt");
    ASSERT_EQ(effects.size(), 2u);
    const auto& tone = effects[0].layers.at(0);
    EXPECT_EQ(effects[0].name, "SE_1");
    EXPECT_DOUBLE_EQ(effects[0].length, 0.5);
    EXPECT_FLOAT_EQ(effects[0].peak, 0.6f);
    EXPECT_EQ(tone.wave, Wave::Pulse);
    EXPECT_DOUBLE_EQ(tone.duty, 0.25);
    EXPECT_DOUBLE_EQ(tone.freq, 440);
    EXPECT_DOUBLE_EQ(tone.glideTo, 880);
    EXPECT_DOUBLE_EQ(tone.envelope.decay, 0.05);
    EXPECT_EQ(tone.line, 3);
    const auto& noise = effects[1].layers.at(0);
    EXPECT_EQ(noise.wave, Wave::Noise);
    EXPECT_DOUBLE_EQ(noise.onset(2), 0.15) << "gaps 0.1 then 0.05";
    EXPECT_DOUBLE_EQ(effects[1].length, 0.16) << "without a length: the end of the last repeat";
}

TEST(EffectRecipe, BadInputIsOneErrorNamingTheLine) {
    struct Case { const char* text; int line; const char* fragment; };
    const Case cases[] = {
        {"tone freq=A4 dur=1\n", 1, "a layer before the first 'effect'"},
        {"effect SE_1\n  bell freq=A4 dur=1\n", 2, "'bell' is none of effect, tone, noise"},
        {"effect SE_1\n  tone freq=A4\n", 2, "'tone' needs dur="},
        {"effect SE_1\n  tone dur=1\n", 2, "'tone' needs freq= or notes="},
        {"effect SE_1\n  tone wave=organ freq=A4 dur=1\n", 2, "wave=organ is none of"},
        {"effect SE_1\n  tone freq=A4 dur=0.1 count=3\n", 2, "count=3 needs every="},
        {"effect SE_1\n  noise dur=0.1 to=3000\n", 2, "it needs band="},
        {"effect SE_1 length=0.5\n  tone freq=A4 dur=0.2 count=3 every=0.2\n", 2, "ends at 0.6"},
        {"effect SE_1\n  tone freq=A4 dur=1\neffect SE_1\n  tone freq=A4 dur=1\n", 3, "already defined on line 1"},
        {"effect SE_1\neffect SE_2\n  tone freq=A4 dur=1\n", 1, "SE_1 has no layers"},
        {"effect SE_1\n  tone freq=A4 dur=1\neffect SE_2\n", 3, "SE_2 has no layers"},
        {"effect\n", 1, "'effect' needs one name"},
        {"effect SE_1 peak=1.5\n", 1, "peak=1.5 is outside"},
        {"\n# nothing\n", 0, "no effects"},
    };
    for (const auto& c : cases)
        test::expectRecipeError([&] { parseEffects(c.text, "effects.txt"); }, c.line, c.fragment, c.text);
}

TEST(EffectRenderer, RendersTheDeclaredLengthAtTheDeclaredPeakFromSilenceToSilence) {
    const auto effect = parseOne(
        "effect SE_1 length=0.3 peak=0.6\n"
        "  tone wave=square freq=A4 dur=0.2 vol=3\n"
        "  noise start=0.1 dur=0.15 band=3000 vol=2\n");
    const Audio audio = renderEffect(effect);
    EXPECT_EQ(audio.channels, 1);
    EXPECT_EQ(audio.frames(), 13230u);
    // The volumes of 3 and 2 don't raise the result above the declared peak: the finished mix is
    // scaled to 0.6.
    EXPECT_NEAR(audio.peak(), 0.6f, 1e-6);
    EXPECT_FLOAT_EQ(audio.samples.front(), 0.0f) << "every layer fades in";
    // The noise ends last, at 0.1 + 0.15 = 0.25 s; what follows up to 0.3 s is padding to the
    // declared length.
    EXPECT_NEAR(audio.samples[secondsToFrames(0.25) - 1], 0.0f, 1e-3) << "and fades out by its end";
    EXPECT_EQ(renderEffect(effect).samples, audio.samples) << "the same recipe always gives the same samples";
}

TEST(EffectRenderer, RepeatsStartAtTheirAcceleratingOnsets) {
    const auto effect = parseOne("effect SE_1 length=0.5\n  tone freq=1000 dur=0.01 count=3 every=0.2 accel=0.5\n");
    const Audio audio = renderEffect(effect);
    const std::size_t first = firstLoud(audio, 0, 0.1f);
    // Skips 0.05 s past the first hit, beyond the 0.01 s burst, so that the next loud sample
    // belongs to the next repeat. The gaps are 0.2 and then 0.2 * 0.5 = 0.1 s; measuring from hit
    // to hit cancels the fade-in each repeat shares.
    const std::size_t second = firstLoud(audio, first + secondsToFrames(0.05), 0.1f);
    const std::size_t third = firstLoud(audio, second + secondsToFrames(0.05), 0.1f);
    EXPECT_NEAR(static_cast<double>(second - first), secondsToFrames(0.2), 20);
    EXPECT_NEAR(static_cast<double>(third - second), secondsToFrames(0.1), 20);
}

TEST(EffectRenderer, AGlideMovesThePitchFromFreqToItsTarget) {
    const auto effect = parseOne("effect SE_1\n  tone freq=400 to=1600 dur=1 release=0.05\n");
    const Audio audio = renderEffect(effect);
    // The glide is even in octaves, not in hertz: the pitch at time t is 400 * 4^t. Each window is
    // compared with the pitch at its middle, about 414 Hz at 0.025 s and 1442 Hz at 0.925 s; a
    // glide even in hertz would be at 1510 there.
    EXPECT_NEAR(crossingRate(audio, 0, secondsToFrames(0.05)), 400 * std::pow(4.0, 0.025), 40);
    EXPECT_NEAR(crossingRate(audio, secondsToFrames(0.9), secondsToFrames(0.95)), 400 * std::pow(4.0, 0.925), 60);
}

TEST(EffectRenderer, NotesGiveEachRepeatItsPitch) {
    const auto effect = parseOne("effect SE_1\n  tone notes=A4,A5 every=0.2 dur=0.2 release=0.02\n");
    ASSERT_EQ(effect.layers.front().count, 2) << "one repeat per note when count is left out";
    const Audio audio = renderEffect(effect);
    // The notes follow each other without a gap, so each window stays clear of the change at 0.2 s
    // and of the 0.02 s release before it.
    EXPECT_NEAR(crossingRate(audio, secondsToFrames(0.02), secondsToFrames(0.17)), 440, 15);
    EXPECT_NEAR(crossingRate(audio, secondsToFrames(0.22), secondsToFrames(0.37)), 880, 15);
}

}  // namespace
}  // namespace synth
