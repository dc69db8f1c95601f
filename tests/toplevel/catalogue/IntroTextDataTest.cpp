#include <set>

#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "Config.h"
#include "IntroTextData.h"
#include "runtime/platform/Log.h"
#include "wq/data/EventFlagManager.h"
#include "wq/save/SaveDataManager.h"

using wq::EventFlagManager;
using Entry = IntroTextData::Entry;

namespace {

// The end entries set flags in the save record, so every test has a fresh one.
class StoryTable : public ::testing::Test {
protected:
    // The members are already built when this runs, so only what is logged from here on is
    // discarded.
    void SetUp() override { rt::Log::toSink([](const std::string&) {}); }
    void TearDown() override { rt::Log::toSink(nullptr); }
    testsupport::AppFixture app;
    // Declared after app, so it is built once the fixture stands and destroyed before it.
    wq::SaveDataManager record{Config::SAVE_FILE_VERSION};
};

// Plays a script as the story scene asks for it: lines from 1 with no choice, the chosen
// branch after the panel, up to the end entry.
struct Played {
    // Counts entries with no line as well. Script 20 with choice 1 gives 8 entries but 6 lines;
    // its choice panel is one of the two without a line.
    int entries = 0;
    int lines = 0;
    Entry last;
};
// An empty entry is reported but does not stop the walk. The limit of 100 turns a script that
// never names a scene into a failure instead of an endless loop.
Played play(int script, int choice) {
    Played p;
    int selectMode = 0;
    for (int line = 1; line < 100; ++line) {
        const Entry e = IntroTextData::getData(script, line, selectMode);
        EXPECT_FALSE(e.empty()) << "script " << script << " line " << line << " choice " << selectMode;
        ++p.entries;
        if (e.mes) ++p.lines;
        if (e.select) selectMode = choice;
        if (e.scene) {
            p.last = e;
            return p;
        }
    }
    ADD_FAILURE() << "script " << script << " has no end";
    return p;
}

}  // namespace

TEST(IntroTextPools, EveryScriptBelongsToOnePoolOrToNone) {
    std::set<int> seen(IntroTextData::NORMAL_NUM.begin(), IntroTextData::NORMAL_NUM.end());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 17, 18, 20, 21}));
    // The set hides duplicates, so the length of the list is compared too: 17 distinct numbers in
    // 17 places means none is listed twice.
    EXPECT_EQ(IntroTextData::NORMAL_NUM.size(), 17u);
    EXPECT_EQ(IntroTextData::COMPLETE_NUM, 19);
    // 19 is kept apart as the completion story; the other four are in neither pool.
    for (int unplayed : {0, 9, 10, 16, 19}) EXPECT_FALSE(seen.contains(unplayed)) << unplayed;
}

TEST_F(StoryTable, EveryScriptPlaysItsEntriesAndLinesToTheEnd) {
    struct Case {
        int script, choice, entries, lines;
    };
    // Scripts 20 and 21 appear once for each branch, and both branches must come out equally long.
    const Case cases[] = {
        {0, 0, 15, 13}, {1, 0, 5, 4},  {2, 0, 6, 5},   {3, 0, 5, 4},   {4, 0, 6, 5},  {5, 0, 6, 5},
        {6, 0, 10, 9},  {7, 0, 9, 8},  {8, 0, 8, 7},   {9, 0, 14, 13}, {10, 0, 4, 3}, {11, 0, 8, 7},
        {12, 0, 5, 4},  {13, 0, 4, 3}, {14, 0, 7, 6},  {15, 0, 5, 4},  {16, 0, 7, 6}, {17, 0, 3, 2},
        {18, 0, 4, 3},  {19, 0, 17, 16}, {20, 1, 8, 6}, {20, 2, 8, 6},  {21, 1, 9, 7}, {21, 2, 9, 7},
    };
    for (const auto& c : cases) {
        const Played p = play(c.script, c.choice);
        EXPECT_EQ(p.entries, c.entries) << "script " << c.script << " choice " << c.choice;
        EXPECT_EQ(p.lines, c.lines) << "script " << c.script << " choice " << c.choice;
        EXPECT_EQ(p.last.scene, "title") << "script " << c.script;
        // Compares the presence of the key, not its value: an end reached by refusing must lack it
        // altogether.
        EXPECT_EQ(p.last.review.has_value(), c.choice == 1) << "script " << c.script << " choice " << c.choice;
    }
}

TEST_F(StoryTable, EntriesCarryTheKeysOfTheirPlace) {
    const Entry stage = IntroTextData::getData(0, 7, 0);
    EXPECT_TRUE(stage.stage.has_value());
    EXPECT_FALSE(stage.mes.has_value()) << "a stage change has no line";

    const Entry sly = IntroTextData::getData(4, 1, 0);
    EXPECT_EQ(sly.talk, "baba");
    EXPECT_EQ(sly.eye, 6);
    EXPECT_TRUE(sly.mes.has_value());

    const Entry narration = IntroTextData::getData(4, 2, 0);
    // Narration leaves the speaker keys out, rather than setting them to an empty text or zero.
    EXPECT_FALSE(narration.talk.has_value());
    EXPECT_FALSE(narration.eye.has_value());

    // Reads the value with a fallback, so an absent key fails just as a false one does.
    EXPECT_TRUE(IntroTextData::getData(19, 15, 0).death.value_or(false));

    const Entry panel = IntroTextData::getData(20, 5, 0);
    EXPECT_TRUE(panel.select.value_or(false));
    EXPECT_TRUE(panel.mes1.has_value());
    EXPECT_TRUE(panel.mes2.has_value());
    EXPECT_FALSE(panel.mes.has_value());
    EXPECT_EQ(IntroTextData::getData(21, 6, 0), panel) << "both review requests offer the same choice";

    const Entry thanks = IntroTextData::getData(20, 7, 1);
    EXPECT_EQ(thanks.voice, 55);
    EXPECT_EQ(thanks.eye, 2);
    EXPECT_EQ(thanks.talk, "baba");
    EXPECT_FALSE(IntroTextData::getData(20, 7, 2).voice.has_value()) << "the refusal has no voice";
    EXPECT_EQ(IntroTextData::getData(21, 8, 1).voice, 56);
}

TEST_F(StoryTable, AnUndefinedCombinationIsAnEmptyEntry) {
    struct Case {
        int script, line, choice;
        const char* why;
    };
    const Case cases[] = {
        {0, 16, -1, "after the end"},
        {0, 0, -1, "lines count from 1"},
        {-1, 1, -1, "no script -1"},
        {22, 1, -1, "no script 22"},
        {20, 6, 0, "a branch line before the choice"},
        {20, 6, -1, "a branch line with the default, no choice"},
        {20, 6, 3, "no third choice"},
        {20, 9, 1, "after the end of branch 1"},
    };
    for (const auto& c : cases) EXPECT_TRUE(IntroTextData::getData(c.script, c.line, c.choice).empty()) << c.why;
}

TEST_F(StoryTable, LinesBeforeTheChoiceAreTheSameOnEveryBranch) {
    const Entry before = IntroTextData::getData(20, 3);
    EXPECT_FALSE(before.empty());
    for (int choice : {0, 1, 2}) EXPECT_EQ(IntroTextData::getData(20, 3, choice), before) << choice;
    EXPECT_EQ(IntroTextData::getData(1, 2, 2), IntroTextData::getData(1, 2)) << "a script without a choice ignores it";
    // Shows that the choice matters after the panel; a table that ignored it would pass the
    // equalities above.
    EXPECT_NE(IntroTextData::getData(20, 6, 1), IntroTextData::getData(20, 6, 2));
}

TEST_F(StoryTable, OnlyTheEndOfTheCompletionStorySetsComplete) {
    for (int line = 1; line <= 16; ++line) IntroTextData::getData(19, line, 0);
    play(1, 0);
    EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::COMPLETE));
    const Entry end = IntroTextData::getData(19, 17, 0);
    EXPECT_EQ(end.scene, "title");
    EXPECT_TRUE(EventFlagManager::getFlag(EventFlagManager::COMPLETE));
    EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::REVIEW));
    EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::INTRO)) << "the scene sets INTRO, not the table";
}

TEST_F(StoryTable, OnlyTheEndAfterAgreeingToReviewSetsReview) {
    struct Case {
        int script, choice;
        bool review;
    };
    const Case cases[] = {{20, 2, false}, {21, 2, false}, {20, 1, true}, {21, 1, true}};
    for (const auto& c : cases) {
        // All cases share one record. Without this, the flag set by {20, 1} would still be there
        // when {21, 1} checks that it is not set yet.
        record.clear();
        for (int line = 1; line <= 7; ++line) IntroTextData::getData(c.script, line, line <= 5 ? 0 : c.choice);
        if (c.script == 20) {
            EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::REVIEW)) << "not before the end entry";
            IntroTextData::getData(20, 8, c.choice);
        } else {
            IntroTextData::getData(21, 8, c.choice);
            EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::REVIEW)) << "not before the end entry";
            IntroTextData::getData(21, 9, c.choice);
        }
        EXPECT_EQ(EventFlagManager::getFlag(EventFlagManager::REVIEW), c.review)
            << "script " << c.script << " choice " << c.choice;
        EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::COMPLETE));
    }
}
