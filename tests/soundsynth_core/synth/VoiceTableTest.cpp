/*
 * Checks two readers of JSON text: VoiceTable::parse, which builds each speaker from a profile
 * plus its own changes, and parseVoiceLines, which returns the spoken lines ordered by number.
 * Both report bad input as a RecipeError. The expected line is 0 throughout, because these errors
 * are located by a path into the JSON, such as profiles.a.pitch, and not by a line number.
 */
#include <gtest/gtest.h>

#include "RecipeTestSupport.h"
#include "VoiceTable.h"

namespace synth {
namespace {

TEST(VoiceTable, ASpeakerIsItsProfileWithItsOwnChanges) {
    // Values come in three layers: the defaults, then the profile, then the speaker's own entries.
    // SATOSI takes pitch 300 from child and adds a rate; EGUZO_2 uses the same profile but
    // replaces the pitch with 380.
    const auto table = VoiceTable::parse(R"({
        "peak": 0.6,
        "profiles": {"child": {"pitch": 300, "formant": 1.3}},
        "speakers": {"SATOSI": {"profile": "child", "rate": 10},
                     "EGUZO_2": {"profile": "child", "pitch": 380, "square": true},
                     "": {"profile": "child"}}
    })", "voices.json");
    EXPECT_FLOAT_EQ(table.peak(), 0.6f);
    const auto& satosi = table.speaker("SATOSI");
    EXPECT_DOUBLE_EQ(satosi.pitch, 300);
    EXPECT_DOUBLE_EQ(satosi.formant, 1.3);
    EXPECT_DOUBLE_EQ(satosi.rate, 10);
    // Compared with a fresh VoiceProfile and not with a number, so the test still holds when the
    // default changes.
    EXPECT_DOUBLE_EQ(satosi.breath, VoiceProfile{}.breath) << "left out everywhere: the default";
    EXPECT_FALSE(satosi.square);
    EXPECT_DOUBLE_EQ(table.speaker("EGUZO_2").pitch, 380);
    EXPECT_TRUE(table.speaker("EGUZO_2").square);
    // An empty name is a valid key and must not be taken for a missing speaker.
    EXPECT_TRUE(table.hasSpeaker("")) << "the spare lines have the empty speaker";
    EXPECT_FALSE(table.hasSpeaker("NINJA"));
}

TEST(VoiceTable, BadInputIsOneErrorNamingTheFileAndTheSetting) {
    struct Case { const char* json; const char* fragment; };
    // The first row is JSON cut off in the middle, which must also arrive as a RecipeError.
    // Unknown keys are refused both at the top and inside a profile, and 1 is not accepted for a
    // boolean. An empty speaker name is written as \"\" in the path so that it stays visible.
    const Case cases[] = {
        {R"({"profiles": {}, "speakers": {)", "parse error"},
        {R"({"speakers": {}})", "missing \"profiles\""},
        {R"({"profiles": {}})", "missing \"speakers\""},
        {R"({"profiles": {}, "speakers": {}, "voices": 1})", "\"voices\" is none of peak, profiles, speakers"},
        {R"({"profiles": {"a": {"pich": 100}}, "speakers": {}})", "profiles.a: \"pich\" is not a voice setting"},
        {R"({"profiles": {"a": {"pitch": 5}}, "speakers": {}})", "profiles.a.pitch: 5 is not a number from 40 to 900"},
        {R"({"profiles": {"a": {"pitch": "high"}}, "speakers": {}})", "profiles.a.pitch: \"high\" is not a number"},
        {R"({"profiles": {"a": {"square": 1}}, "speakers": {}})", "profiles.a.square: not true or false"},
        {R"({"profiles": {"a": {}}, "speakers": {"X": {"pitch": 100}}})", "speakers.X: missing \"profile\""},
        {R"({"profiles": {"a": {}}, "speakers": {"X": {"profile": "b"}}})", "speakers.X.profile: \"b\" is not one of the profiles"},
        {R"({"profiles": {"a": {}}, "speakers": {"": {"profile": "a", "rate": 99}}})", "speakers.\"\".rate: 99"},
        {R"({"peak": 1.5, "profiles": {}, "speakers": {}})", "peak: 1.5 is not a number between 0 and 1"},
    };
    for (const auto& c : cases)
        test::expectRecipeError([&] { VoiceTable::parse(c.json, "voices.json"); }, 0, c.fragment, c.json);
}

TEST(VoiceLines, AreReturnedInNumberOrderEachExactlyOnce) {
    // The entries are given in reverse, 1 before 0, so the result shows the sorting: afterwards an
    // entry's index equals its number.
    const auto lines = parseVoiceLines(R"({"voices": [
        {"voice": 1, "speaker": "INU", "kana": "わん"},
        {"voice": 0, "speaker": "", "kana": "あ"}]})", "people.json");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 0);
    EXPECT_EQ(lines[0].speaker, "");
    EXPECT_EQ(lines[1].kana, "わん");
}

TEST(VoiceLines, BadInputIsOneErrorNamingTheEntry) {
    struct Case { const char* json; const char* fragment; };
    // Numbers must lie between 0 and the count less one, and none may repeat, which together rules
    // out gaps. With two entries a 2 is out of range, and a second 0 is a duplicate. The index in
    // brackets is the entry's position in the array, not its voice number.
    const Case cases[] = {
        {R"({"people": []})", "missing \"voices\""},
        {R"({"voices": [{"voice": 0, "speaker": ""}]})", "voices[0]: missing \"kana\""},
        {R"({"voices": [{"voice": 0, "speaker": "", "kana": "あ"}, {"voice": 2, "speaker": "", "kana": "あ"}]})",
         "voices[1].voice: 2 is not a number from 0 to 1"},
        {R"({"voices": [{"voice": 0, "speaker": "", "kana": "あ"}, {"voice": 0, "speaker": "", "kana": "い"}]})",
         "voices[1]: voice 0 appears twice"},
        {R"({"voices": [{"voice": 0, "speaker": 3, "kana": "あ"}]})", "voices[0]: speaker and kana must be texts"},
    };
    for (const auto& c : cases)
        test::expectRecipeError([&] { parseVoiceLines(c.json, "people.json"); }, 0, c.fragment, c.json);
}

}  // namespace
}  // namespace synth
