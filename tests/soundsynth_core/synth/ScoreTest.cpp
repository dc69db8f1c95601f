/*
 * Checks parseScore from the track settings through the note commands to its error messages. Tests
 * of single commands pass their notes to notesOf, which puts HEAD in front and returns the notes
 * of the only voice; the others write out the whole score. Starts and lengths are counted in
 * beats, with a quarter note as 1. Failures go through test::expectRecipeError, which needs the
 * exact line number.
 */
#include <gtest/gtest.h>

#include "RecipeTestSupport.h"
#include "Score.h"

namespace synth {
namespace {

const std::string HEAD = "tempo 120\nmeter 4/4\nvoice a wave=triangle\n";

// The notes must fill whole bars of 4/4, since parseScore refuses a track that ends partway
// through one. That is why the cases are padded with rests.
std::vector<ScoreNote> notesOf(const std::string& mml) {
    const Score score = parseScore(HEAD + "a: " + mml + "\n", "t.mml");
    return score.parts.at(0).notes;
}

TEST(Score, ReadsTheTrackSettingsAndTheVoices) {
    const Score score = parseScore(
        "tempo 90\nmeter 3/4\nswing 0.6\npeak 0.5\n"
        "voice lead wave=pulse duty=0.25 vol=0.3 echo=0.75 pan=-0.5\n"
        "voice drum wave=noise band=8000\n"
        "lead: c2.\ndrum: c4 c4 c4\n",
        "t.mml");
    EXPECT_DOUBLE_EQ(score.tempo, 90);
    EXPECT_DOUBLE_EQ(score.beatsPerBar, 3);
    EXPECT_DOUBLE_EQ(score.swing, 0.6);
    EXPECT_FLOAT_EQ(score.peak, 0.5f);
    ASSERT_EQ(score.parts.size(), 2u);
    EXPECT_EQ(score.parts[0].voice.wave, Wave::Pulse);
    EXPECT_DOUBLE_EQ(score.parts[0].voice.echoBeats, 0.75);
    EXPECT_DOUBLE_EQ(score.parts[0].voice.pan, -0.5);
    EXPECT_EQ(score.parts[1].voice.wave, Wave::Noise);
    EXPECT_DOUBLE_EQ(score.lengthBeats(), 3);
    // Three beats at 90 bpm: 3 × 60 / 90 = 2 s.
    EXPECT_DOUBLE_EQ(score.lengthSeconds(), 2);
}

TEST(Score, NotesTakeLengthsDotsTripletsAndDefaults) {
    struct Case { const char* mml; std::vector<double> lengths; };
    // Rests take up time but add no note, so they don't appear in the lengths. Each dot adds half
    // of the previous addition: c8.. is 0.5 + 0.25 + 0.125 = 0.875. c12 is a third of a beat, a
    // tie merges c4&c16 into one note of 1.25, and l sets the length of notes that give none, dots
    // included.
    const Case cases[] = {
        {"c1", {4}},
        {"c4 c8 c16 c32 r2 r32", {1, 0.5, 0.25, 0.125}},
        {"c4. c8.. r4 r8 r32", {1.5, 0.875}},
        {"c12 c12 c12 r2.", {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {"l8 c c l2. c", {0.5, 0.5, 3}},
        {"c4&c16 r8. r2", {1.25}},
    };
    for (const auto& c : cases) {
        const auto notes = notesOf(c.mml);
        ASSERT_EQ(notes.size(), c.lengths.size()) << c.mml;
        for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_NEAR(notes[i].length, c.lengths[i], 1e-9) << c.mml;
    }
}

TEST(Score, PitchesFollowOctavesAccidentalsChordsAndRepeats) {
    const auto notes = notesOf("o4 c d+ e- > c < b# (c e g)8 (a > c e)8 r4 [f16 g16]2 | o0 c4 o8 b4 v5 q4 c2");
    // Pitches are MIDI note numbers: c in octave 4 is 60, and each octave adds 12. b# in octave 4
    // is 71 + 1 = 72, the same as the c above it. The chord (a > c e) climbs to octave 5, yet the
    // f after it is 65, back in octave 4.
    std::vector<std::vector<double>> pitches;
    for (const auto& n : notes) pitches.push_back(n.notes);
    const std::vector<std::vector<double>> expected = {
        {60}, {63}, {63}, {72}, {72}, {60, 64, 67}, {69, 72, 76}, {65}, {67}, {65}, {67}, {12}, {119}, {108},
    };
    EXPECT_EQ(pitches, expected) << "a chord's octave changes end with the chord";
    EXPECT_DOUBLE_EQ(notes[3].start, 3) << "the starts add up";
    // v counts in fifteenths and q in eighths, so v5 is 5/15 and q4 is 4/8.
    EXPECT_DOUBLE_EQ(notes.back().velocity, 5.0 / 15);
    EXPECT_DOUBLE_EQ(notes.back().gate, 0.5);
    EXPECT_DOUBLE_EQ(notes.front().gate, 7.0 / 8) << "the default gate leaves a breath between notes";
}

TEST(Score, StateCarriesAcrossTheLinesOfAVoice) {
    // The first two lines hold four eighths each. The & at the end of the second adds the 4 beats
    // of c1 to its last eighth, 0.5 + 4 = 4.5, so there are eight notes and not nine, and the
    // total is 8 beats, two whole bars.
    const Score score = parseScore(HEAD + "a: o5 l8 v9 c c c c\na: c c c c&\na: c1\n", "t.mml");
    const auto& notes = score.parts.at(0).notes;
    ASSERT_EQ(notes.size(), 8u);
    EXPECT_EQ(notes[4].notes.front(), 72) << "octave kept";
    EXPECT_DOUBLE_EQ(notes[4].length, 0.5) << "default length kept";
    EXPECT_DOUBLE_EQ(notes[7].length, 4.5) << "a tie at a line's end joins the next line's note";
    EXPECT_DOUBLE_EQ(notes[7].velocity, 9.0 / 15);
}

TEST(Score, BadInputIsOneErrorNamingTheLine) {
    struct Case { std::string text; int line; const char* fragment; };
    const Case cases[] = {
        {HEAD + "a: c4 c4 c4 | c1\n", 4, "a: bar check: the notes so far end 3 beats into bar 1"},
        {HEAD + "a: c1\nb: c1\n", 5, "notes for 'b', which no 'voice' line declares"},
        {HEAD + "a: c1\nvoice b\n", 5, "declare every voice before the first notes"},
        {HEAD + "voice b\na: c1\nb: c2\n", 4, "b lasts 2 beats but a 4: every voice must loop together"},
        {HEAD + "a: c2\n", 0, "the track lasts 0.5 bars"},
        {HEAD + "a: c2 & d2\n", 4, "'&' ties notes of different pitch"},
        {HEAD + "a: (c e g\n", 4, "'(' chord is not closed"},
        {HEAD + "a: [c4 d4 2\n", 4, "'[' is not closed on this line"},
        {HEAD + "a: c4 ]2\n", 4, "']' without '['"},
        {HEAD + "a: [c4]0 c1\n", 4, "a repeat count 0 is outside 1 to 64"},
        {HEAD + "a: c4 x4\n", 4, "'x' is not a note, rest or command"},
        {HEAD + "a: c7\n", 4, "length 7 is none of 1 2 3 4 6 8 12 16 24 32 48 64"},
        {HEAD + "a: o9 c1\n", 4, "o (octave) 9 is outside 0 to 8"},
        {HEAD + "a: v16 c1\n", 4, "v (volume) 16 is outside"},
        {HEAD + "a: ( ) c1\n", 4, "an empty chord"},
        {HEAD + "a: (c x) c1\n", 4, "'x' inside a chord"},
        {HEAD + "a: c1&\n", 0, "a: the last '&' ties to nothing"},
        {HEAD + "tempo 100\n", 4, "'tempo' must come before the first voice"},
        {"tempo fast\n", 1, "tempo fast is not a number from 20 to 300"},
        {"tempo 120\nmeter 5/3\n", 2, "meter 5/3 is not a meter"},
        {"tempo 120\nvoice a wave=organ\n", 2, "wave=organ is none of"},
        {"tempo 120\nvoice a colour=red\n", 2, "'voice' has no setting 'colour'"},
        {"tempo 120\nvoice a\nvoice a\n", 3, "voice a is already declared on line 2"},
        {"tempo 120\nloop 4\n", 2, "'loop' is none of tempo, meter, swing, peak, voice"},
        {"voice a\na: c1\n", 0, "no tempo"},
        {"tempo 120\n", 0, "no voices"},
        {"tempo 120\nvoice a\n", 2, "a has no notes"},
    };
    for (const auto& c : cases)
        test::expectRecipeError([&] { parseScore(c.text, "t.mml"); }, c.line, c.fragment, c.text);
}

}  // namespace
}  // namespace synth
