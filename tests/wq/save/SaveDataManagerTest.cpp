/*
 * Checks how the save record is built from what is on disk, passed on to the flags and the sound
 * system, and written back. A test that needs an earlier record writes it first, through the local
 * store or as a legacy file, because the manager loads, migrates and fills in defaults while it is
 * constructed. Construction also sets the shared instance, through which the flag manager reaches
 * the record, and hands the volumes to the sound system.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "Config.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/platform/Log.h"
#include "runtime/store/Amf3Writer.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/file/SaveSystem.h"
#include "wq/data/EventFlagManager.h"
#include "wq/save/SaveDataManager.h"

using namespace wq;
using vesk::SoundSystem;

namespace {

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { rt::Log::toSink([](const std::string&) {}); }
    // The log sink is shared by the whole process, so the silent one must not stay for later
    // tests.
    void TearDown() override { rt::Log::toSink(nullptr); }
    std::string dir() const { return vesk::SaveSystem::directory(); }
    // Writes an earlier record holding only the given fields, so those left out are really absent
    // from it. It must run before the manager is constructed.
    void savedBefore(std::initializer_list<std::pair<const char*, rt::Value>> fields) {
        auto store = rt::LocalStore::open(dir(), "saveData");
        for (auto& [k, v] : fields) store.set(k, v);
        ASSERT_TRUE(store.save());
    }
    testsupport::AppFixture app;
};

}  // namespace

TEST_F(RecordTest, ANewGameStartsWithItsDefaults) {
    SaveDataManager r(Config::SAVE_FILE_VERSION);
    EXPECT_EQ(SaveDataManager::instance(), &r);
    EXPECT_EQ(r.coin(), 1000);
    for (int n = 1; n <= Config::NETA_NUM; ++n) EXPECT_FALSE(r.gachaArray(n));
    for (int id = 1; id <= 18; ++id) EXPECT_FALSE(r.helpItem(id));
    // One count per person id, with indexes 0 to 30.
    EXPECT_EQ(r.helpCount(), std::vector<int>(31, 0));
    std::vector<bool> flags(10, false);
    flags[EventFlagManager::FIRST_LAUNCH] = true;
    EXPECT_EQ(r.eventFlag(), flags);
    EXPECT_DOUBLE_EQ(r.seVolume(), 0.5);
    EXPECT_DOUBLE_EQ(r.bgmVolume(), 0.5);
    EXPECT_DOUBLE_EQ(r.voiceVolume(), 0.5);
    EXPECT_TRUE(r.volumeSwitch());
    EXPECT_TRUE(r.notificationFlag());
    // For the date and the goods id, -1 stands for nothing recorded yet.
    EXPECT_EQ(r.date(), -1);
    EXPECT_EQ(r.goodsId(), -1);
    EXPECT_EQ(r.peopleNum(), 0);
    EXPECT_DOUBLE_EQ(SoundSystem::seVolume(), 0.5);
    EXPECT_DOUBLE_EQ(SoundSystem::mainVolume(), 1);
}

TEST_F(RecordTest, ALoadedFlagListOfFourGrowsToTen) {
    savedBefore({{"saveFileVersion", rt::Value(1)},
                 {"eventFlag", rt::Value::boolVector({true, false, true, false})}});
    SaveDataManager r(1);
    // The four saved flags keep their places and six false ones follow them.
    EXPECT_EQ(r.eventFlag(), (std::vector<bool>{true, false, true, false, false, false, false, false, false, false}));
    EXPECT_TRUE(EventFlagManager::getFlag(EventFlagManager::REVIEW));
    // The flag is set through the flag manager and read back from the record, which shows that
    // both use the same list.
    EventFlagManager::setFlag(EventFlagManager::COMPLETE, true);
    EXPECT_TRUE(r.eventFlag()[1]);
}

TEST_F(RecordTest, SoundSettingsReachTheSoundSystemAtStartAndOnEveryChange) {
    savedBefore({{"saveFileVersion", rt::Value(1)},
                 {"volumeSwitch", rt::Value(false)},
                 {"seVolume", rt::Value(0.2)},
                 {"bgmVolume", rt::Value(0.7)},
                 {"voiceVolume", rt::Value(0.9)}});
    SaveDataManager r(1);
    // The switch acts on the main volume alone, so the three separate volumes below keep their
    // saved values although nothing is heard.
    EXPECT_DOUBLE_EQ(SoundSystem::mainVolume(), 0) << "muted from the start";
    EXPECT_DOUBLE_EQ(SoundSystem::seVolume(), 0.2);
    EXPECT_DOUBLE_EQ(SoundSystem::bgmVolume(), 0.7);
    EXPECT_DOUBLE_EQ(SoundSystem::voiceVolume(), 0.9);

    // A track has to be playing for the volume change to be seen on its channel as well as in the
    // settings.
    vesk::SoundList bgm = {rt::Sound::fromSamples(std::vector<float>(44100, 0.1f), 1)};
    SoundSystem::setData(nullptr, &bgm);
    SoundSystem::playBGM(0);
    r.setBgmVolume(0.25);
    EXPECT_DOUBLE_EQ(SoundSystem::getBGM()->volume(), 0.25) << "heard at once";
    r.setVolumeSwitch(true);
    EXPECT_DOUBLE_EQ(SoundSystem::mainVolume(), 0) << "the switch button sets the main volume, not the record";
}

TEST_F(RecordTest, LayoutZeroIsMigratedForgettingThePeopleOnTheWalk) {
    // No version is stored, and such a record counts as layout 0.
    savedBefore({{"peopleNum", rt::Value(12)}, {"coin", rt::Value(50)}});
    SaveDataManager r(1);
    EXPECT_EQ(r.peopleNum(), 0);
    EXPECT_EQ(r.saveFileVersion(), 1);
    // Opened afresh from disk with no call to save() in this test, so the migration must have
    // written the record itself. The coins pass through it unchanged.
    auto stored = rt::LocalStore::open(dir(), "saveData");
    EXPECT_EQ(stored.get("peopleNum").asInt(), 0) << "written at once";
    EXPECT_EQ(stored.get("coin").asInt(), 50);
}

// The legacy writer's file: a bare object, numbers as integers or doubles, a card list whose
// index 0 was never set (so it arrives wholly associative), flags as an object vector.
TEST_F(RecordTest, ALegacyRecordIsReadWithItsQuirks) {
    rt::Object o;
    o.className = "SaveData";
    o.set("saveFileVersion", rt::Value(1));
    // A double on purpose: it must still be read as the whole number 4500.
    o.set("coin", rt::Value(4500.0));
    rt::SparseArray cards;
    // The keys are text, so the reader has to turn "5" back into card number 5.
    cards.named["5"] = rt::Value(true);
    cards.named["54"] = rt::Value(true);
    o.set("gachaArray", rt::Value(cards));
    rt::ObjectVector flags;
    flags.typeName = "Boolean";
    for (bool b : {true, false, false, true}) flags.items.emplace_back(b);
    o.set("eventFlag", rt::Value(flags));
    o.set("date", rt::Value(std::string("fourteen")));
    const auto bytes = rt::Amf3Writer::encode(rt::Value(o));
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the manager reads it.
    std::ofstream(std::filesystem::path(dir()) / "save.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    SaveDataManager r(1);
    EXPECT_EQ(r.coin(), 4500);
    EXPECT_TRUE(r.gachaArray(5));
    EXPECT_TRUE(r.gachaArray(54));
    EXPECT_FALSE(r.gachaArray(6));
    EXPECT_TRUE(EventFlagManager::getFlag(EventFlagManager::INTRO));
    EXPECT_TRUE(EventFlagManager::getFlag(EventFlagManager::FIRST_LAUNCH));
    // The legacy list of four flags is filled up to ten as well.
    EXPECT_EQ(r.eventFlag().size(), 10u);
    EXPECT_EQ(r.date(), -1) << "a text where a number belongs reads as the field's default";
}

TEST_F(RecordTest, OwnedEntriesAreStoredSparselyAndSurviveASave) {
    {
        SaveDataManager r(1);
        r.setGachaArray(103, true);
        r.setHelpItem(4, true);
        // Set and then taken back, so item 4 must read as not owned after loading, like one never
        // set.
        r.setHelpItem(4, false);
        r.setHelpItem(7, true);
        // The counts are changed in a copy and handed back as a whole list. Index 30 is the last
        // of the 31.
        auto counts = r.helpCount();
        counts[30] = 2;
        r.setHelpCount(counts);
        r.save();
    }
    SaveDataManager again(1);
    EXPECT_TRUE(again.gachaArray(103));
    EXPECT_FALSE(again.helpItem(4));
    EXPECT_TRUE(again.helpItem(7));
    EXPECT_EQ(again.helpCount()[30], 2);
}
