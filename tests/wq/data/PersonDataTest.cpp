/*
 * Checks the person records against a table of expected values, and the playing of their voices
 * through the sound system. The table test builds a record for each row and reads its by-type
 * fields at the record's own type, so a variant is compared with its own value and not with the
 * first of its group. The voice tests give SoundSystem 57 numbered sounds, call playVoice and look
 * up which of them the voice channel then holds. SoundSystem is shared static state, so the
 * fixture fills it before each voice test and shuts it down afterwards.
 */
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/platform/Random.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/data/PersonData.h"

using vesk::SoundSystem;
using wq::PersonData;

namespace {

// One voice's entry: the numbers of which one plays (a single number is a list of one).
using Voices = std::vector<int>;

// The type is the position within a group: persons 8, 9 and 10 have types 0, 1 and 2 and share
// item 6. The other numbers are what the record must give at that position.
struct Row {
    int id, type, coin, rate, itemID, frame, frame2;
    Voices voice;
};

// The table of persons, with each person's own value of the fields kept by type.
const Row kRows[] = {
    {1, 0, 30, 100, -1, 30, 31, {}},
    {2, 0, 40, 80, 3, 1, 2, {31}},
    {3, 0, 50, 80, 2, 3, 4, {10, 11}},
    {4, 0, 60, 70, 4, 5, 6, {16, 17}},
    {5, 0, 70, 30, 1, 7, 8, {39, 40}},
    {6, 0, 70, 30, 7, 9, 10, {34}},
    {7, 1, 3000, 1, 7, 9, 11, {35}},
    {8, 0, 100, 50, 6, 12, 13, {7, 8}},
    {9, 1, 100, 50, 6, 12, 14, {21, 22}},
    {10, 2, 100, 50, 6, 12, 49, {47, 48}},
    {11, 0, 130, 5, 13, 15, 16, {36}},
    {12, 0, 100, 5, 9, 16, 17, {30}},
    {13, 0, 150, 5, 10, 17, 18, {28}},
    {14, 0, 500, 5, 15, 19, 20, {53}},
    {15, 1, 500, 5, 15, 19, 48, {54}},
    {16, 0, 2000, 4, 14, 21, 22, {13, 14}},
    {17, 1, 2000, 4, 14, 50, 44, {4, 5, 6}},
    {18, 0, 1500, 15, 17, 23, 24, {9}},
    {19, 1, 1500, 15, 17, 51, 25, {15}},
    {20, 2, 1500, 15, 17, 23, 52, {49, 50}},
    {21, 0, 500, 10, 12, 26, 27, {25, 26}},
    {22, 1, 500, 10, 12, 26, 45, {2, 3}},
    {23, 0, 500, 10, 16, 28, 29, {18, 19, 20}},
    {24, 1, 500, 10, 16, 40, 38, {0, 1}},
    {25, 2, 500, 10, 16, 41, 47, {41, 42}},
    {26, 0, 600, 10, 11, 32, 33, {23, 24}},
    {27, 1, 600, 10, 11, 32, 46, {51, 52}},
    {28, 0, 10000, 1, 5, 34, 35, {32, 33}},
    {29, 0, 500, 20, 8, 36, 37, {27}},
    {30, 0, 1000, 10, 18, 42, 43, {45, 46}},
};

}  // namespace

TEST(PersonData, RecordsFollowTheTableOfPayWeightsItemsFramesAndVoices) {
    for (const Row& row : kRows) {
        const PersonData p(row.id);
        EXPECT_EQ(p.id, row.id);
        EXPECT_EQ(p.type, row.type) << row.id;
        EXPECT_EQ(p.coin.at(p.type), row.coin) << row.id;
        EXPECT_EQ(p.rate.at(p.type), row.rate) << row.id;
        EXPECT_EQ(p.itemID, row.itemID) << row.id;
        EXPECT_EQ(p.frame.at(p.type), row.frame) << row.id;
        EXPECT_EQ(p.frame2.at(p.type), row.frame2) << row.id;
        EXPECT_FALSE(p.name.at(p.type).empty()) << row.id;
        EXPECT_FALSE(p.description.at(p.type).empty()) << row.id;
        // An empty list in the row means that the record must hold no voice at all. The row ends
        // here, because the checks below dereference the optional.
        if (row.voice.empty()) {
            EXPECT_FALSE(p.voice.has_value()) << row.id;
            continue;
        }
        ASSERT_TRUE(p.voice.has_value()) << row.id;
        const auto& entry = p.voice->at(p.type);
        // An entry is either a list or one number. The single number is wrapped, so 31 for person
        // 2 compares equal to the row's {31}.
        EXPECT_EQ(entry.isList() ? entry.list() : Voices{entry.value()}, row.voice) << row.id;
    }
}

TEST(PersonData, AGroupSharesOneEntryWhoseScalarsApplyToEveryVariant) {
    const PersonData a(PersonData::KURUMAISU), b(PersonData::KURUMAISU_2), c(PersonData::KURUMAISU_3);
    EXPECT_FALSE(a.coin.isList()) << "one pay for the three variants";
    EXPECT_EQ(a.frame2, b.frame2);
    EXPECT_EQ(b.frame2, c.frame2);
    // The list is indexed by type, so types 0, 1 and 2 read 13, 14 and 49, the frame2 column of
    // persons 8 to 10.
    EXPECT_EQ(c.frame2, (std::vector<int>{13, 14, 49}));
    EXPECT_TRUE(a.name.isList());
    EXPECT_EQ(a.name.list(), c.name.list());
    EXPECT_NE(a.name.at(a.type), c.name.at(c.type));
    const PersonData ienasi2(PersonData::IENASI_2);
    EXPECT_TRUE(ienasi2.coin.isList()) << "6-7 pay and appear differently";
    EXPECT_EQ(ienasi2.coin.list(), (std::vector<int>{70, 3000}));
    EXPECT_EQ(PersonData(PersonData::HOTOKE).cv.value(), "");
}

TEST(PersonData, AnIdOutsideOneToThirtyIsRefused) {
    // The values lie just outside both ends of the range. The braces matter: as a statement,
    // PersonData(id) would declare a new variable called id instead of building a record from the
    // number.
    for (int id : {0, -1, 31}) EXPECT_THROW(PersonData{id}, std::invalid_argument) << id;
}

namespace {

// Every voice number is a sound of its own, so the voice channel tells which one played.
class PersonVoice : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives the numbers 0 to 56, enough for the highest voice in the table, 54.
        for (int i = 0; i < 57; ++i) voices.push_back(rt::Sound::fromSamples(std::vector<float>(64, 0.1f), 1));
        SoundSystem::setData(nullptr, nullptr, &voices);
    }
    // Runs before the fixture's members are destroyed, so the system is shut down while the list
    // passed to it by address still exists.
    void TearDown() override { SoundSystem::shutdown(); }
    // The voice number the channel plays; -1 for none.
    int played() const {
        const auto channel = SoundSystem::getVoiceChannel();
        if (!channel) return -1;
        for (size_t i = 0; i < voices.size(); ++i)
            if (channel->sound() == voices[i]) return static_cast<int>(i);
        return -1;
    }
    std::map<int, int> playMany(int id, int times) {
        std::map<int, int> seen;
        const PersonData p(id);
        for (int i = 0; i < times; ++i) {
            p.playVoice();
            // A play that leaves no known sound is counted under -1, so it shows up as an extra
            // entry and breaks the checks on the map.
            ++seen[played()];
        }
        return seen;
    }
    testsupport::AppFixture app;
    vesk::SoundList voices;
};

}  // namespace

TEST_F(PersonVoice, AListPlaysOneOfItsNumbersAndASingleNumberAlwaysPlays) {
    // A fixed seed makes the picks repeat from run to run, so the counts below cannot fail by
    // chance.
    rt::Random::seed(5);
    const auto eguzo2 = playMany(PersonData::EGUZO_2, 300);
    EXPECT_EQ(eguzo2.size(), 3u);
    // An even pick gives each number about 100 of the 300 plays; more than 60 leaves room for
    // scatter. The count check keeps at() from throwing for a number that never played.
    for (int voice : {4, 5, 6}) EXPECT_GT(eguzo2.count(voice) ? eguzo2.at(voice) : 0, 60) << voice;
    EXPECT_EQ(playMany(PersonData::HAGE, 50), (std::map<int, int>{{31, 50}}));
    EXPECT_EQ(playMany(PersonData::IENASI_2, 20), (std::map<int, int>{{35, 20}})) << "the entry at its type";
}

TEST_F(PersonVoice, PersonOneStaysSilent) {
    PersonData(PersonData::HOTOKE).playVoice();
    EXPECT_EQ(SoundSystem::getVoiceChannel(), nullptr);
    PersonData(PersonData::HAGE).playVoice();
    // A voice has to play first, so that there is a channel which the silent person could replace.
    const auto before = SoundSystem::getVoiceChannel();
    PersonData(PersonData::HOTOKE).playVoice();
    EXPECT_EQ(SoundSystem::getVoiceChannel(), before) << "nothing new plays";
}
