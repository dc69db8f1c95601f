/*
 * Renders short scores with one voice and judges the sound by measuring its samples: length, peak,
 * energy in a time window and the moment a note starts. render wraps the notes in a complete score
 * for parseScore and renderMusic, and energy tells sound from silence in one channel. The windows
 * follow from the tempo: at 120 bpm a beat lasts 0.5 s and a 4/4 bar 2 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MusicRenderer.h"
#include "Score.h"

namespace synth {
namespace {

// One bar of 4/4 at 120 bpm: two seconds.
Audio render(const std::string& voice, const std::string& notes, const std::string& extra = "") {
    return renderMusic(parseScore("tempo 120\n" + extra + "voice a " + voice + "\na: " + notes + "\n", "t.mml"));
}

// Sums the squares over the half-open window from `from` to `to`, in seconds. The samples are
// interleaved stereo, so frame n has its left value at 2n (channel 0) and its right at 2n + 1. The
// window must lie within the track.
double energy(const Audio& audio, double from, double to, int channel = 0) {
    double sum = 0;
    for (std::size_t n = secondsToFrames(from); n < secondsToFrames(to); ++n) {
        const double s = audio.samples[2 * n + static_cast<std::size_t>(channel)];
        sum += s * s;
    }
    return sum;
}

TEST(MusicRenderer, ATrackIsExactlyOneLoopOfStereo) {
    const Audio audio = render("wave=square", "c1 | r1 | c2 r2");
    EXPECT_EQ(audio.channels, 2);
    // Three bars of 2 s at 44100 frames a second are 88200 frames each. The last note's release
    // must not lengthen the track.
    EXPECT_EQ(audio.frames(), 3u * 88200u);
    EXPECT_NEAR(audio.peak(), 0.7f, 1e-6) << "scaled to the default peak";
}

// What rings past the end belongs to the start of the next pass round the loop.
TEST(MusicRenderer, TailsPastTheEndWrapToTheStart) {
    // The last beat starts at 1.5 s, and with the default gate of 7/8 the note is let go at about
    // 1.94 s. Its 0.5 s release therefore ends about 0.44 s into the next pass, before the silent
    // window begins at 0.6 s.
    const Audio audio = render("wave=triangle release=0.5", "r2 r4 c4");
    EXPECT_GT(energy(audio, 0, 0.2), 0.0) << "the last note's release sounds at the top of the loop";
    EXPECT_EQ(energy(audio, 0.6, 1.4), 0.0) << "and has died before the middle of the bar";

    // A 10 ms release ends before the loop point, so nothing of the dry note wraps. The echo comes
    // one beat (0.5 s) after the note at 1.5 s, which puts it at 2.0 s, the very top of the loop.
    const Audio dry = render("wave=triangle release=0.01", "r2 r4 c4");
    const Audio echoed = render("wave=triangle release=0.01 echo=1 feedback=0.5 wet=1", "r2 r4 c4");
    EXPECT_EQ(energy(dry, 0.05, 0.45), 0.0);
    EXPECT_GT(energy(echoed, 0.05, 0.45), 0.0) << "the echo of the last beat wraps too";
}

TEST(MusicRenderer, TheLastSampleFlowsIntoTheFirst) {
    // A note held over the loop point, like a pad sustaining across the seam.
    const Audio audio = render("wave=triangle attack=0.01 release=0.3", "q8 r2 c2");
    // q8 holds the note for its full length, so c2 sounds right up to 2 s and its whole release
    // lies beyond the seam.
    const std::size_t last = audio.frames() - 1;
    // The limit is taken from the track itself: the largest jump between neighbouring left
    // samples. A click at the seam would exceed it, while the waveform's ordinary slope does not.
    double largestStep = 0;
    for (std::size_t n = 1; n < audio.frames(); ++n)
        largestStep = std::max(largestStep, std::fabs(double(audio.samples[2 * n]) - audio.samples[2 * (n - 1)]));
    EXPECT_LE(std::fabs(double(audio.samples[0]) - audio.samples[2 * last]), largestStep)
        << "no bigger a step across the seam than within the track";
    // Without this check a silent seam would pass the comparison above.
    EXPECT_GT(energy(audio, 0, 0.1), 1.0) << "the seam falls inside the note's release, not in silence";
}

TEST(MusicRenderer, PanPlacesAVoiceAndItsEchoAnswersFromTheOtherSide) {
    const Audio left = render("wave=triangle pan=-1", "c4 r2.");
    EXPECT_GT(energy(left, 0, 0.5, 0), 0.0);
    EXPECT_NEAR(energy(left, 0, 0.5, 1), 0.0, 1e-9);
    // Two beats are 1 s, and the note is over by 0.5 s, so the window from 1.0 to 1.5 s holds the
    // echo alone.
    const Audio echo = render("wave=triangle pan=-1 release=0.01 echo=2 wet=1", "c4 r2.");
    EXPECT_GT(energy(echo, 1.0, 1.5, 1), 0.0) << "the echo, two beats later, on the right";
    EXPECT_NEAR(energy(echo, 1.0, 1.5, 0), 0.0, 1e-9);
}

TEST(MusicRenderer, SwingDelaysTheOffBeatEighths) {
    // Gives the time of the first left sample louder than 0.01, or -1 when there is none, a value
    // that matches no expected onset.
    const auto onset = [](const Audio& audio, double from) {
        for (std::size_t n = secondsToFrames(from); n < audio.frames(); ++n)
            if (std::fabs(audio.samples[2 * n]) > 0.01) return static_cast<double>(n) / SAMPLE_RATE;
        return -1.0;
    };
    // The note is the second eighth of the first beat. Played straight it starts halfway through
    // the beat, at 0.25 s; swing 0.75 moves it to three quarters of the beat, 0.75 × 0.5 = 0.375
    // s.
    const std::string notes = "r8 c8 r2.";
    EXPECT_NEAR(onset(render("wave=square", notes), 0), 0.25, 0.002);
    EXPECT_NEAR(onset(render("wave=square", notes, "swing 0.75\n"), 0), 0.375, 0.002);
}

}  // namespace
}  // namespace synth
