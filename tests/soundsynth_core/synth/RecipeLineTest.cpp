/*
 * Checks how note names become frequencies and how one line of text becomes a command, plain words
 * and typed settings. A RecipeLine is built from a file name, a line number and the text; the
 * caller then asks for each setting by key, and finish() comes last because it refuses the keys
 * nobody asked for. Mistakes are checked through test::expectRecipeError, which also looks at the
 * reported location.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Pitch.h"
#include "RecipeLine.h"
#include "RecipeTestSupport.h"

namespace synth {
namespace {

TEST(Pitch, NoteNamesAreEqualTemperedFromA4) {
    struct Case { const char* name; double hz; };
    // Each semitone is a factor of 2^(1/12). C4 lies nine semitones below A4, so it is 440 ×
    // 2^(-9/12) = 261.6256 Hz. C#6 and Db6 are the same pitch, and the letter's case makes no
    // difference.
    const Case cases[] = {
        {"A4", 440}, {"a4", 440}, {"A5", 880}, {"C4", 261.6256}, {"C#6", 1108.7305}, {"Db6", 1108.7305},
        {"Bb3", 233.0819}, {"B0", 30.8677},
    };
    for (const auto& c : cases) {
        const auto hz = parseNoteName(c.name);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(hz.has_value()) << c.name;
        EXPECT_NEAR(*hz, c.hz, 1e-3) << c.name;
    }
    // In order: a letter outside A to G, no octave, no letter, an accidental without an octave,
    // trailing text, a two-digit octave and an empty name.
    for (const char* bad : {"H4", "A", "#4", "A#", "A4x", "C10", ""}) EXPECT_FALSE(parseNoteName(bad)) << bad;
}

TEST(RecipeLine, ReadsTheCommandWordsAndSettingsWithCommentsAfterASpace) {
    RecipeLine line("f.txt", 3, "  tone  wave=sine freq=F#5 extra   # a comment=with #hash");
    EXPECT_EQ(line.command(), "tone");
    EXPECT_EQ(line.words(), std::vector<std::string>{"extra"});
    EXPECT_EQ(line.word("wave", ""), "sine");
    EXPECT_NEAR(line.pitch("freq", 0), 739.9888, 1e-3) << "the # inside F#5 starts no comment";
    EXPECT_DOUBLE_EQ(line.number("vol", 0.5, 0, 1), 0.5) << "an absent key gives the fallback";
    // Passes because wave and freq have both been read. Had the comment not been dropped,
    // comment=with would count as a setting nobody asked for.
    EXPECT_NO_THROW(line.finish());
    EXPECT_TRUE(RecipeLine("f.txt", 1, "   # only a comment").empty());
}

TEST(RecipeLine, ReadsListsOfPitchesAndPairs) {
    // Commas separate the items of a list, and a colon joins the two halves of a pair. One list of
    // pitches may mix note names with plain frequencies.
    RecipeLine line("f.txt", 1, "tone notes=C4,440,A5 partials=1:1,2.76:0.4");
    const auto notes = line.pitches("notes");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_NEAR(notes[0], 261.6256, 1e-3);
    EXPECT_DOUBLE_EQ(notes[1], 440);
    EXPECT_DOUBLE_EQ(notes[2], 880);
    const auto pairs = line.pairs("partials");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_DOUBLE_EQ(pairs[1].first, 2.76);
    EXPECT_DOUBLE_EQ(pairs[1].second, 0.4);
}

TEST(RecipeLine, EachMistakeIsOneErrorNamingFileLineAndSetting) {
    struct Case { const char* text; std::function<void(RecipeLine&)> read; const char* fragment; };
    // Number rows cover a word, trailing text (1.5x is not read as 1.5) and a value out of range.
    // The last two rows read nothing, since the constructor itself must refuse a repeated key and
    // an empty value.
    const Case cases[] = {
        {"tone decy=0.1", [](RecipeLine& l) { l.finish(); }, "no setting 'decy'"},
        {"tone vol=loud", [](RecipeLine& l) { l.number("vol", 1, 0, 1); }, "vol=loud is not a number"},
        {"tone vol=1.5x", [](RecipeLine& l) { l.number("vol", 1, 0, 2); }, "vol=1.5x is not a number"},
        {"tone vol=3", [](RecipeLine& l) { l.number("vol", 1, 0, 2); }, "vol=3 is outside 0 to 2"},
        {"tone", [](RecipeLine& l) { l.requiredNumber("dur", 0, 1); }, "'tone' needs dur="},
        {"tone freq=H4", [](RecipeLine& l) { l.pitch("freq", 0); }, "neither a frequency in Hz nor a note name"},
        {"tone partials=2", [](RecipeLine& l) { l.pairs("partials"); }, "'2' is not a pair"},
        {"tone vol=1 vol=2", [](RecipeLine&) {}, "'vol' is set twice"},
        {"tone vol=", [](RecipeLine&) {}, "'vol=' is not a key=value setting"},
    };
    for (const auto& c : cases)
        test::expectRecipeError([&] {
            // Built inside the lambda so that errors thrown by the constructor are caught as well.
            RecipeLine line("effects.txt", 7, c.text);
            c.read(line);
        }, 7, c.fragment, c.text);
}

}  // namespace
}  // namespace synth
