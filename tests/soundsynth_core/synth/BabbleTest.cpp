/*
 * Renders short kana strings to audio and checks what a listener would notice: pitch, intonation,
 * rhythm and silence at the edges. Pitch is measured from the samples by pitchAt(), rhythm from
 * the length of the result. Voices start from steady(), so that a test varies just the setting it
 * is about.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Babble.h"

namespace synth {
namespace {

// With range and jitter at 0 the voice holds one pitch, which makes a measured frequency
// comparable to the profile's.
VoiceProfile steady(double pitch) {
    VoiceProfile voice;
    voice.pitch = pitch;
    voice.range = 0;
    voice.jitter = 0;
    return voice;
}

Audio babble(const char* kana, const VoiceProfile& voice) { return renderBabble(readKana(kana), voice, "test"); }

// The strongest period by autocorrelation over [from, from + 40 ms), as a frequency.
double pitchAt(const Audio& audio, double from) {
    const std::size_t start = secondsToFrames(from);
    const std::size_t window = secondsToFrames(0.04);
    double best = 0;
    std::size_t bestLag = 0;
    // Lags cover 900 down to 50 Hz. The longest reaches 20 ms past the 40 ms window, so the audio
    // must go on for at least 60 ms after from, and be voiced there.
    for (std::size_t lag = SAMPLE_RATE / 900; lag <= SAMPLE_RATE / 50; ++lag) {
        double sum = 0, a = 0, b = 0;
        for (std::size_t n = start; n < start + window; ++n) {
            sum += audio.samples[n] * audio.samples[n + lag];
            a += audio.samples[n] * audio.samples[n];
            b += audio.samples[n + lag] * audio.samples[n + lag];
        }
        const double score = sum / std::sqrt(a * b + 1e-12);
        if (score > best + 0.02) best = score, bestLag = lag;  // the first clear peak: no octave errors
    }
    return static_cast<double>(SAMPLE_RATE) / static_cast<double>(bestLag);
}

TEST(Babble, SpeaksAtTheSpeakersPitch) {
    for (double pitch : {110.0, 220.0, 330.0}) {
        const Audio audio = babble("あーーー", steady(pitch));
        EXPECT_NEAR(pitchAt(audio, 0.2), pitch, pitch * 0.03) << pitch;
    }
}

TEST(Babble, AQuestionRisesWhereAStatementFalls) {
    VoiceProfile voice = steady(150);
    voice.range = 6;
    const Audio asked = babble("あああー？", voice);
    const Audio told = babble("あああー。", voice);
    // Leaves 120 ms before the end, twice the 60 ms that pitchAt() reads.
    const double end = told.seconds() - 0.12;
    EXPECT_GT(pitchAt(asked, end), pitchAt(told, end) * 1.2);
}

TEST(Babble, TheRhythmFollowsTheMoraCountAndThePunctuation) {
    VoiceProfile voice = steady(150);
    voice.rate = 8;
    // Comparing lengths cancels whatever lead-in and tail they share: two more moras at rate 8 add
    // 0.25 s.
    const double two = babble("あい", voice).seconds();
    const double four = babble("あいうえ", voice).seconds();
    const double longVowels = babble("あーいー", voice).seconds();
    const double paused = babble("あい、うえ", voice).seconds();
    EXPECT_NEAR(four - two, 2.0 / 8, 0.01) << "a mora lasts 1/rate";
    EXPECT_NEAR(longVowels, four, 0.01) << "a long mark is a mora";
    EXPECT_NEAR(paused - four, 0.14, 0.01) << "a comma pauses";
    const double slow = [&] { VoiceProfile v = voice; v.rate = 4; return babble("あいうえ", v).seconds(); }();
    EXPECT_GT(slow, four * 1.6);
}

TEST(Babble, StartsAndEndsInSilenceAndIsTheSameEveryTime) {
    VoiceProfile voice;
    voice.rough = 0.3;
    voice.breath = 0.2;
    const Audio audio = babble("かっ、しゃべれる！", voice);
    double loudest = audio.peak();
    ASSERT_GT(loudest, 0.0);
    EXPECT_LT(std::fabs(audio.samples.front()), 1e-4 * loudest);
    EXPECT_LT(std::fabs(audio.samples.back()), 1e-2 * loudest);
    EXPECT_EQ(babble("かっ、しゃべれる！", voice).samples, audio.samples);
}

}  // namespace
}  // namespace synth
