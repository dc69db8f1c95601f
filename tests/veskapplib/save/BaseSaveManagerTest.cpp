#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "runtime/platform/Log.h"
#include "runtime/store/Amf3Writer.h"
#include "veskapplib/save/BaseSaveManager.h"
#include "vesktoolbox/file/SaveSystem.h"

using namespace vesk;
namespace fs = std::filesystem;

namespace {

// A record that journals its hooks, with one field of its own.
class Record : public BaseSaveManager {
public:
    std::vector<std::string> hooks;
    int coin() const { return getInt("coin"); }

protected:
    void newFile(int version) override {
        BaseSaveManager::newFile(version);
        set("coin", rt::Value(1000));
        hooks.push_back("newFile(" + std::to_string(version) + ")");
    }
    void typeConversion() override { hooks.push_back("typeConversion"); }
    void update(int o, int n) override { hooks.push_back("update(" + std::to_string(o) + "," + std::to_string(n) + ")"); }
    void dataSettings() override { hooks.push_back("dataSettings"); }
};

class SaveStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Log::toSink([this](const std::string& l) { trace.push_back(l); });
    }
    void TearDown() override { rt::Log::toSink(nullptr); }

    fs::path dir() const { return SaveSystem::directory(); }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static std::vector<uint8_t> legacy(std::initializer_list<std::pair<const char*, rt::Value>> fields) {
        rt::Object o;
        for (auto& [k, v] : fields) o.set(k, v);
        return rt::Amf3Writer::encode(rt::Value(o));
    }
    // A previous run that saved this record and ended.
    void savedBefore(std::initializer_list<std::pair<const char*, rt::Value>> fields) {
        auto store = rt::LocalStore::open(dir().string(), "saveData");
        for (auto& [k, v] : fields) store.set(k, v);
        ASSERT_TRUE(store.save());
    }
    bool traced(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
    int saves() const { return static_cast<int>(std::count(trace.begin(), trace.end(), "セーブ実行")); }

    testsupport::AppFixture app;
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(SaveStartTest, FirstLaunchFillsDefaultsAndWritesNothing) {
    Record r;
    r.initialize(1);
    EXPECT_EQ(r.hooks, (std::vector<std::string>{"newFile(1)", "dataSettings"}));
    EXPECT_TRUE(traced("saveData ロード失敗"));
    EXPECT_EQ(r.coin(), 1000);
    EXPECT_EQ(r.saveFileVersion(), 1);
    EXPECT_NEAR(r.quitDate(), app.runtime.clock().epochMs(), 1);
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(rt::LocalStore::open(dir().string(), "saveData").size(), 0u) << "nothing reached the file";
}

TEST_F(SaveStartTest, OlderLayoutIsMigratedAndWrittenAtOnce) {
    savedBefore({{"coin", rt::Value(5)}});  // no saveFileVersion: layout 0
    Record r;
    r.initialize(1);
    EXPECT_EQ(r.hooks, (std::vector<std::string>{"typeConversion", "update(0,1)", "dataSettings"}));
    EXPECT_TRUE(traced("saveData ロード成功"));
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(rt::LocalStore::open(dir().string(), "saveData").get("saveFileVersion").asInt(), 1);
}

TEST_F(SaveStartTest, NewerLayoutIsLeftAlone) {
    savedBefore({{"saveFileVersion", rt::Value(7)}, {"coin", rt::Value(5)}});
    Record r;
    r.initialize(1);
    EXPECT_EQ(r.hooks, (std::vector<std::string>{"typeConversion", "dataSettings"}));
    EXPECT_EQ(r.saveFileVersion(), 7);
    EXPECT_EQ(saves(), 0);
}

TEST_F(SaveStartTest, LegacyFileReplacesItsKeysKeepsTheOthersAndIsDeletedWithItsBackup) {
    savedBefore({{"saveFileVersion", rt::Value(1)}, {"coin", rt::Value(5)}, {"peopleNum", rt::Value(3)}});
    writeFile("save.dat", legacy({{"coin", rt::Value(4200)}, {"saveFileVersion", rt::Value(1)}}));
    writeFile("backup_save.dat", legacy({{"coin", rt::Value(1)}}));
    Record r;
    r.initialize(1);
    EXPECT_EQ(r.coin(), 4200);
    EXPECT_EQ(r.object().get("peopleNum").asInt(), 3);
    EXPECT_FALSE(fs::exists(dir() / "save.dat"));
    EXPECT_FALSE(fs::exists(dir() / "backup_save.dat"));
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(rt::LocalStore::open(dir().string(), "saveData").get("coin").asInt(), 4200) << "imported for good";
}

TEST_F(SaveStartTest, UnreadableLegacyFileIsRestoredFromItsBackup) {
    writeFile("save.dat", {0x0A, 0x0B});  // an object cut short
    writeFile("backup_save.dat", legacy({{"coin", rt::Value(777)}, {"saveFileVersion", rt::Value(1)}}));
    Record r;
    r.initialize(1);
    EXPECT_TRUE(traced("ファイルロードエラー"));
    EXPECT_TRUE(traced("バックアップから復元"));
    EXPECT_EQ(r.coin(), 777);
    EXPECT_FALSE(fs::exists(dir() / "save.dat"));
    EXPECT_FALSE(fs::exists(dir() / "backup_save.dat"));
}

TEST_F(SaveStartTest, LegacyFileUnreadableEvenFromItsBackupIsKeptAsideAndTheGameStartsFresh) {
    writeFile("save.dat", {0x0A, 0x0B});
    writeFile("backup_save.dat", {0x06, 0x7F});
    Record r;
    r.initialize(1);
    EXPECT_EQ(r.hooks.front(), "newFile(1)") << "no record was imported";
    int keptAside = 0;
    for (const auto& e : fs::directory_iterator(dir()))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) ++keptAside;
    EXPECT_EQ(keptAside, 2) << "both files kept, never deleted";
    EXPECT_FALSE(fs::exists(dir() / "save.dat")) << "so the next start does not try again";
}

TEST_F(SaveStartTest, NoBackupAtAllIsTraced) {
    writeFile("save.dat", {0xFF});
    EXPECT_FALSE(SaveSystem::load("save.dat"));
    EXPECT_TRUE(traced("バックアップファイルがなかった"));
}

TEST_F(SaveStartTest, SaveSystemRoundTripsThroughItsBackup) {
    rt::Object o;
    o.set("coin", rt::Value(12));
    SaveSystem::save("other.dat", rt::Value(o));
    EXPECT_TRUE(SaveSystem::exist("backup_other.dat"));
    auto back = SaveSystem::load("other.dat");
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["coin"].asInt(), 12);
    SaveSystem::del("other.dat");
    EXPECT_FALSE(SaveSystem::exist("other.dat"));
    EXPECT_FALSE(SaveSystem::exist("backup_other.dat"));
}

TEST_F(SaveStartTest, DataTraceListsEveryKeyBetweenTheRules) {
    savedBefore({{"saveFileVersion", rt::Value(1)}, {"coin", rt::Value(5)}});
    Record r;
    r.initialize(1);
    const auto first = std::find(trace.begin(), trace.end(), "--------セーブデータ出力--------");
    ASSERT_NE(first, trace.end());
    EXPECT_EQ(*(first + 1), "coin = 5");
    EXPECT_EQ(*(first + 2), "saveFileVersion = 1");
    EXPECT_EQ(*(first + 3), std::string(32, '-'));
}

TEST_F(SaveStartTest, ClearStartsAFreshRecordOfTheSameVersion) {
    savedBefore({{"saveFileVersion", rt::Value(3)}, {"coin", rt::Value(5)}, {"extra", rt::Value(true)}});
    Record r;
    r.initialize(3);
    r.clear();
    EXPECT_EQ(r.saveFileVersion(), 3);
    EXPECT_EQ(r.coin(), 1000);
    EXPECT_FALSE(r.object().has("extra"));
}
