/*
 * Checks how a save record starts, saves and recovers, using real files in the save folder. A
 * start opens the saveData store, imports an old save.dat or its backup if there is one, then
 * either fills in defaults or migrates the layout. The first group follows these paths through the
 * record's hooks and log lines. The second group breaks something first, such as the disk, a
 * file's type or its permissions, and checks that the player's bytes survive. Tests describe an
 * earlier run by writing files before a Record is initialised, and reopen the store to see what
 * really reached the disk.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "../../runtime/store/FaultVfs.h"
#include "../../runtime/store/StoreTestUtil.h"
#include "../../support/AppFixture.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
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
    // The hooks in the order they were called, which shows the path the start took: newFile for a
    // fresh record, typeConversion for a loaded one, and update only for an older layout.
    std::vector<std::string> hooks;
    int coin() const { return getInt("coin"); }
    void setCoin(int c) { set("coin", rt::Value(c)); }

protected:
    // The base fills in its own fields first. The default of 1000 coins is used in no saved or
    // imported record here, so reading 1000 later means that the record started fresh.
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
        // The log lines are part of what is tested: they tell whether loading succeeded, whether a
        // save ran and which file a warning names.
        rt::Log::toSink([this](const std::string& l) { trace.push_back(l); });
    }
    // The sink holds a pointer to this fixture and has to go before the fixture does.
    void TearDown() override { rt::Log::toSink(nullptr); }

    fs::path dir() const { return SaveSystem::directory(); }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file when the helper returns.
        std::ofstream(dir() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Encodes the fields as one AMF3 object, the form in which save.dat and its backup are read.
    static std::vector<uint8_t> legacy(std::initializer_list<std::pair<const char*, rt::Value>> fields) {
        rt::Object o;
        for (auto& [k, v] : fields) o.set(k, v);
        return rt::Amf3Writer::encode(rt::Value(o));
    }
    // A previous run that saved this record and ended.
    void savedBefore(std::initializer_list<std::pair<const char*, rt::Value>> fields) {
        // The store is local to this helper, so it is closed again before a Record opens the same
        // file.
        auto store = rt::LocalStore::open(dir().string(), "saveData");
        for (auto& [k, v] : fields) store.set(k, v);
        // A failed ASSERT leaves this helper only; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(store.save());
    }
    bool traced(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
    // Counts the line logged for a save, so it tells how many saves ran, not whether the data
    // reached the disk. Tests that need the latter open the store again.
    int saves() const { return static_cast<int>(std::count(trace.begin(), trace.end(), "セーブ実行")); }

    testsupport::AppFixture app;
    std::vector<std::string> trace;
};

// A platform that keeps what the player was told.
class AlertingPlatform : public rt::HeadlessPlatform {
public:
    void alert(const std::string& message) override { alerts.push_back(message); }
    // Lets a test check both that the player was told and that nothing was shown when the start
    // simply stops.
    std::vector<std::string> alerts;
};

// Every store opened while alive goes through the fault VFS: the record opens its store with the
// default one.
class FaultsInEveryStore {
public:
    // The default VFS is remembered before it is replaced, as it could not be looked up
    // afterwards. The hook is in place before the fault VFS becomes the default, which is what the
    // second argument of 1 does.
    explicit FaultsInEveryStore(storetest::FaultHook hook) : real_(sqlite3_vfs_find(nullptr)) {
        storetest::setFaultHook(std::move(hook));
        sqlite3_vfs_register(sqlite3_vfs_find(storetest::kFaultVfs), 1);
    }
    ~FaultsInEveryStore() {
        // Undone in reverse: new stores go back to the real VFS before the hook is emptied.
        sqlite3_vfs_register(real_, 1);
        storetest::setFaultHook({});
    }
    // A copy would restore the default VFS a second time, possibly while another object still
    // needs the faults.
    FaultsInEveryStore(const FaultsInEveryStore&) = delete;
    FaultsInEveryStore& operator=(const FaultsInEveryStore&) = delete;

private:
    sqlite3_vfs* real_;
};

std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Starts as on real machines where something is wrong with the player's files: a full disk, files
// that cannot be read or deleted, links and devices in their place, a store that cannot be opened.
// Each case checks that the player's bytes are all still somewhere and that the line names the file.
class SaveFaultTest : public SaveStartTest {
protected:
    std::string path(const std::string& name) const { return (dir() / name).string(); }
    std::string bytesOf(const std::string& name) const { return readAll(path(name)); }
    // A file that cannot be opened reads as an empty string, just like an empty file. Where the
    // difference matters, a test also has to ask whether the file is there.
    static std::string readAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool there(const std::string& name) const {
        std::error_code ec;
        // The link itself is looked at, not its target, so a dangling link counts as there. An
        // error other than absence also counts as there, which keeps a check for deletion from
        // passing by accident.
        return fs::symlink_status(dir() / name, ec).type() != fs::file_type::not_found;
    }
    // The bytes of each file kept aside as `name.unreadable-*`.
    std::vector<std::string> keptAside(const std::string& name) const {
        // Folder order is unspecified, so comparing the whole list suits cases that keep at most
        // one copy per name.
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir()))
            if (e.path().filename().string().starts_with(name + ".unreadable-")) out.push_back(readAll(e.path()));
        return out;
    }
    bool warned(const std::string& part) const {
        return std::any_of(trace.begin(), trace.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    void emptyTheFolder() {
        // Removes links without following them, so files outside the folder survive, and removes
        // folders with their contents.
        for (const auto& e : fs::directory_iterator(dir())) fs::remove_all(e.path());
        // Warnings and alerts of the previous case would otherwise satisfy the checks of the next
        // one.
        trace.clear();
        platform.alerts.clear();
    }
    // The start must stop with one line naming `file`; returns that line.
    std::string startFails(const std::string& file) {
        try {
            // Built inside the try, so the record and the store it holds are gone before the
            // caller looks at the files.
            Record r;
            r.initialize(1);
            ADD_FAILURE() << "the start went on";
        } catch (const rt::StoreError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(file), std::string::npos) << what;
            // The reason has to fit on one line, so that it stays whole in a log.
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
            return what;
        }
        // Reached when the start went on. The empty string makes the caller's own searches fail as
        // well.
        return {};
    }

    const std::vector<uint8_t> damaged{0x0A, 0x0B};
    // 777 coins appear in no other record, so that number proves the backup was the one imported.
    const std::vector<uint8_t> good = legacy({{"coin", rt::Value(777)}, {"saveFileVersion", rt::Value(1)}});
    // Declared before the runtime built on it, so it also outlives the runtime.
    AlertingPlatform platform;
    rt::Runtime runtime{platform, 480, 854, 30};
};

}  // namespace

TEST_F(SaveStartTest, FirstLaunchFillsDefaultsAndWritesNothing) {
    Record r;
    r.initialize(1);
    // A fresh record skips typeConversion and update: there is no older data to convert.
    EXPECT_EQ(r.hooks, (std::vector<std::string>{"newFile(1)", "dataSettings"}));
    EXPECT_TRUE(traced("saveData ロード失敗"));
    EXPECT_EQ(r.coin(), 1000);
    EXPECT_EQ(r.saveFileVersion(), 1);
    // Without a stored record the quit time starts at the present, within a millisecond.
    EXPECT_NEAR(r.quitDate(), app.runtime.clock().epochMs(), 1);
    EXPECT_EQ(saves(), 0);
    // A second look through a new store finds no keys, so the defaults live in memory until the
    // first save.
    EXPECT_EQ(rt::LocalStore::open(dir().string(), "saveData").size(), 0u) << "nothing reached the file";
}

TEST_F(SaveStartTest, OlderLayoutIsMigratedAndWrittenAtOnce) {
    savedBefore({{"coin", rt::Value(5)}});  // no saveFileVersion: layout 0
    Record r;
    r.initialize(1);
    // With no version key the old layout counts as 0, so update gets 0 and 1. The defaults hook
    // does not run, so the saved coins are not reset.
    EXPECT_EQ(r.hooks, (std::vector<std::string>{"typeConversion", "update(0,1)", "dataSettings"}));
    EXPECT_TRUE(traced("saveData ロード成功"));
    EXPECT_EQ(saves(), 1);
    // Unless the new version is written at once, the next start would migrate the same data again.
    EXPECT_EQ(rt::LocalStore::open(dir().string(), "saveData").get("saveFileVersion").asInt(), 1);
}

TEST_F(SaveStartTest, NewerLayoutIsLeftAlone) {
    savedBefore({{"saveFileVersion", rt::Value(7)}, {"coin", rt::Value(5)}});
    Record r;
    r.initialize(1);
    // Version 7 is above the 1 asked for, so update is skipped, the 7 stays and nothing is
    // written. Lowering the number would make newer data look old.
    EXPECT_EQ(r.hooks, (std::vector<std::string>{"typeConversion", "dataSettings"}));
    EXPECT_EQ(r.saveFileVersion(), 7);
    EXPECT_EQ(saves(), 0);
}

TEST_F(SaveStartTest, LegacyFileReplacesItsKeysKeepsTheOthersAndIsDeletedWithItsBackup) {
    // Three sources with different coins: 5 in the store, 4200 in the old file and 1 in its
    // backup. Reading 4200 shows which one won, and peopleNum, which only the store has, shows
    // that the import merges instead of replacing the whole record.
    savedBefore({{"saveFileVersion", rt::Value(1)}, {"coin", rt::Value(5)}, {"peopleNum", rt::Value(3)}});
    writeFile("save.dat", legacy({{"coin", rt::Value(4200)}, {"saveFileVersion", rt::Value(1)}}));
    writeFile("backup_save.dat", legacy({{"coin", rt::Value(1)}}));
    Record r;
    r.initialize(1);
    EXPECT_EQ(r.coin(), 4200);
    EXPECT_EQ(r.object().get("peopleNum").asInt(), 3);
    EXPECT_FALSE(fs::exists(dir() / "save.dat"));
    EXPECT_FALSE(fs::exists(dir() / "backup_save.dat"));
    // The layout is already current, so this one save comes from the import itself.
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
    // Once its backup has been imported, the damaged file must not stay under its old name, or the
    // next start would go through the recovery again.
    EXPECT_FALSE(fs::exists(dir() / "save.dat"));
    EXPECT_FALSE(fs::exists(dir() / "backup_save.dat"));
}

TEST_F(SaveStartTest, LegacyFileUnreadableEvenFromItsBackupIsKeptAsideAndTheGameStartsFresh) {
    writeFile("save.dat", {0x0A, 0x0B});
    writeFile("backup_save.dat", {0x06, 0x7F});
    Record r;
    r.initialize(1);
    // newFile as the first hook means the record was treated as new, not as a loaded one.
    EXPECT_EQ(r.hooks.front(), "newFile(1)") << "no record was imported";
    int keptAside = 0;
    // Matches on part of the name because the text after the marker differs from copy to copy.
    for (const auto& e : fs::directory_iterator(dir()))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) ++keptAside;
    EXPECT_EQ(keptAside, 2) << "both files kept, never deleted";
    EXPECT_FALSE(fs::exists(dir() / "save.dat")) << "so the next start does not try again";
}

TEST_F(SaveStartTest, NoBackupAtAllIsTraced) {
    writeFile("save.dat", {0xFF});
    // Called without a Record: a load that fails returns an empty result instead of throwing, and
    // the log tells why.
    EXPECT_FALSE(SaveSystem::load("save.dat"));
    EXPECT_TRUE(traced("バックアップファイルがなかった"));
}

TEST_F(SaveStartTest, SaveSystemRoundTripsThroughItsBackup) {
    rt::Object o;
    o.set("coin", rt::Value(12));
    SaveSystem::save("other.dat", rt::Value(o));
    // One save leaves two files, the named one and its backup, and del has to remove both. A
    // backup left behind could bring deleted data back.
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
    // Guards the steps below, which move on from this iterator.
    ASSERT_NE(first, trace.end());
    // The store was given saveFileVersion first, yet coin is listed first, so the listing does not
    // follow the order of writing.
    EXPECT_EQ(*(first + 1), "coin = 5");
    EXPECT_EQ(*(first + 2), "saveFileVersion = 1");
    EXPECT_EQ(*(first + 3), std::string(32, '-'));
}

TEST_F(SaveStartTest, ClearStartsAFreshRecordOfTheSameVersion) {
    savedBefore({{"saveFileVersion", rt::Value(3)}, {"coin", rt::Value(5)}, {"extra", rt::Value(true)}});
    Record r;
    r.initialize(3);
    // Clearing takes no argument: the version 3 comes from the record, coin returns to its
    // default, and the key that newFile does not set is gone.
    r.clear();
    EXPECT_EQ(r.saveFileVersion(), 3);
    EXPECT_EQ(r.coin(), 1000);
    EXPECT_FALSE(r.object().has("extra"));
}

// Disk full at the import: save.dat was deleted and the record held defaults once space was freed.
TEST_F(SaveFaultTest, AnImportThatCannotBeStoredKeepsTheLegacyFilesAndStopsTheStart) {
    // op and rc choose which file operation fails and with which SQLite code; says is the text
    // that must reach the message.
    struct Case {
        const char* what;
        storetest::FileOp op;
        int rc;
        const char* says;
    };
    const Case cases[] = {
        {"the disk is full", storetest::FileOp::Write, SQLITE_FULL, "database or disk is full"},
        {"the disk cannot sync", storetest::FileOp::Sync, SQLITE_IOERR_FSYNC, "disk I/O error"},
    };
    const auto main = legacy({{"coin", rt::Value(4200)}, {"saveFileVersion", rt::Value(1)}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyTheFolder();
        // The older record is saved before the faults are set up, so only the start under test
        // meets them.
        savedBefore({{"saveFileVersion", rt::Value(1)}, {"coin", rt::Value(5)}});
        writeFile("save.dat", main);
        writeFile("backup_save.dat", good);
        {
            // The inner block ends the faults before the second start further down, which has to
            // find a working disk.
            FaultsInEveryStore faults([&](storetest::FileOp op, std::string_view file, int) {
                storetest::Fault f;
                // Only the write-ahead log is hit, where SQLite puts a commit first in that mode.
                // The store therefore still opens and loads, and it is storing the import that
                // fails.
                if (op == c.op && file.ends_with("-wal")) f.rc = c.rc;
                return f;
            });
            const std::string line = startFails(path("saveData.sqlite"));
            // The line names both the store that could not be written and the old file that still
            // holds the record.
            EXPECT_NE(line.find(path("save.dat")), std::string::npos) << line;
            EXPECT_NE(line.find(c.says), std::string::npos) << line;
        }
        // The old files may be deleted only after the store has the record, so here both must be
        // unchanged byte for byte.
        EXPECT_EQ(bytesOf("save.dat"), text(main));
        EXPECT_EQ(bytesOf("backup_save.dat"), text(good));

        // Space freed: the next start imports the record after all.
        Record r;
        r.initialize(1);
        // 4200 and not 5: the failed attempt did not mark the old file as done.
        EXPECT_EQ(r.coin(), 4200);
        EXPECT_FALSE(there("save.dat"));
        EXPECT_FALSE(there("backup_save.dat"));
    }
}

TEST_F(SaveFaultTest, AFailedSaveIsReportedNamingTheStoreAndRemembered) {
    // Captured by reference, so the disk can fail and recover while the same record stays open.
    bool failing = false;
    FaultsInEveryStore faults([&](storetest::FileOp op, std::string_view file, int) {
        storetest::Fault f;
        if (failing && op == storetest::FileOp::Write && file.ends_with("-wal")) f.rc = SQLITE_FULL;
        return f;
    });
    Record r;
    r.initialize(1);
    EXPECT_TRUE(r.save());
    EXPECT_FALSE(r.lastSaveFailed());

    failing = true;
    // Gives the save something new to write; the check at the end looks for this value.
    r.setCoin(2);
    // A failed save during play returns false and does not throw, unlike a failed import at the
    // start. The game goes on, and lastSaveFailed keeps the result.
    EXPECT_FALSE(r.save());
    EXPECT_TRUE(r.lastSaveFailed());
    EXPECT_TRUE(warned("could not be saved to " + path("saveData.sqlite") + " (")) << "the line names the store";
    EXPECT_TRUE(warned("database or disk is full"));

    failing = false;
    // The coins are not set again, so the change made before the failure has to be still pending
    // and is written now.
    EXPECT_TRUE(r.save());
    EXPECT_FALSE(r.lastSaveFailed());
    EXPECT_EQ(rt::LocalStore::open(dir().string(), "saveData").get("coin").asInt(), 2);
}

// A save.dat that cannot be deleted (root's in a sticky folder, or immutable) was imported again
// at every start, over the progress made since.
TEST_F(SaveFaultTest, ALegacyFileThatCannotBeDeletedIsImportedOnceNeverOverNewerProgress) {
    const auto main = legacy({{"coin", rt::Value(4200)}, {"saveFileVersion", rt::Value(1)}});
    writeFile("save.dat", main);
    writeFile("backup_save.dat", good);
    // Holds the file unchangeable until release is called. The folder stays writable, so the
    // marker beside it can still be created.
    storetest::Unchangeable undeletable(path("save.dat"));
    if (::geteuid() != 0 || !undeletable.active())
        GTEST_SKIP() << "making save.dat undeletable with the folder writable takes root (the immutable attribute)";
    {
        Record r;
        r.initialize(1);
        EXPECT_EQ(r.coin(), 4200);
        EXPECT_TRUE(warned("cannot delete " + path("save.dat")));
        // The marker takes the place of the deletion: it tells later starts that this file has
        // already been imported.
        EXPECT_TRUE(there("save.dat.imported"));
        r.setCoin(5);
        ASSERT_TRUE(r.save());
    }
    // The warning looked for below must come from the second start.
    trace.clear();
    {
        Record r;
        r.initialize(1);
        // Without the marker this would read 4200 and the player would lose the progress saved in
        // between.
        EXPECT_EQ(r.coin(), 5) << "imported again over newer progress";
        EXPECT_TRUE(warned(path("save.dat") + " was imported before"));
    }
    EXPECT_EQ(bytesOf("save.dat"), text(main));

    // Once it can be deleted, the next start does so, marker and all.
    undeletable.release();
    Record r;
    r.initialize(1);
    // The marker still counts on this start: the file is deleted without being imported, and the
    // marker goes with it.
    EXPECT_EQ(r.coin(), 5);
    EXPECT_FALSE(there("save.dat"));
    EXPECT_FALSE(there("save.dat.imported"));
}

TEST_F(SaveFaultTest, ALegacyFileThatCannotBeDeletedNorMarkedStopsTheStart) {
    const auto main = legacy({{"coin", rt::Value(4200)}, {"saveFileVersion", rt::Value(1)}});
    writeFile("save.dat", main);
    // A folder under the marker's name keeps the marker file from being written.
    fs::create_directory(path("save.dat.imported"));
    storetest::Unchangeable undeletable(path("save.dat"));
    if (::geteuid() != 0 || !undeletable.active())
        GTEST_SKIP() << "making save.dat undeletable with the folder writable takes root (the immutable attribute)";
    // With neither a deletion nor a marker, the next start would import the old file over newer
    // progress, so the start stops instead and names both paths.
    const std::string line = startFails(path("save.dat"));
    EXPECT_NE(line.find("cannot be deleted"), std::string::npos) << line;
    EXPECT_NE(line.find(path("save.dat.imported")), std::string::npos) << line;
    EXPECT_EQ(bytesOf("save.dat"), text(main));
}

// Both files unreadable left two copies of the backup; a good backup got the damaged file deleted.
TEST_F(SaveFaultTest, LegacyFilesThatCannotBeReadKeepTheirOwnBytes) {
    const std::vector<uint8_t> damagedBackup{0x06, 0x7F};
    // The two lists hold the bytes expected in the copies kept aside. A list with one empty string
    // means one copy of an empty file, while an empty list means no copy.
    struct Case {
        const char* what;
        std::vector<uint8_t> main, backup;
        int coin;  // 1000: a fresh record
        std::vector<std::string> mainKept, backupKept;
    };
    // A good backup is imported and deleted, so nothing of it is kept aside, but the damaged main
    // file is kept even though the backup replaced it.
    const Case cases[] = {
        {"both damaged", damaged, damagedBackup, 1000, {text(damaged)}, {text(damagedBackup)}},
        {"a damaged file and a good backup", damaged, good, 777, {text(damaged)}, {}},
        {"an empty file and a good backup", {}, good, 777, {""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyTheFolder();
        writeFile("save.dat", c.main);
        writeFile("backup_save.dat", c.backup);
        Record r;
        r.initialize(1);
        EXPECT_EQ(r.coin(), c.coin);
        // Comparing contents and not just counting shows that each copy holds the bytes of its own
        // file.
        EXPECT_EQ(keptAside("save.dat"), c.mainKept);
        EXPECT_EQ(keptAside("backup_save.dat"), c.backupKept);
        EXPECT_TRUE(warned(path("save.dat") + " could not be read"));
        EXPECT_FALSE(there("save.dat"));
        EXPECT_FALSE(there("backup_save.dat"));
    }
}

// A FIFO hung the start; a link made the game overwrite a file outside the folder.
TEST_F(SaveFaultTest, LegacyFilesThatAreNoPlainFilesAreLeftAlone) {
    storetest::TempDir outside;
    const std::string elsewhere = outside.file("record");
    // A readable record with 4242 coins, so a start that followed the link would show that number
    // instead of 777 or 1000.
    const auto elsewhereBytes = legacy({{"coin", rt::Value(4242)}, {"saveFileVersion", rt::Value(1)}});
    auto link = [&](const std::string& target, const char* name) { fs::create_symlink(target, path(name)); };
    // Opening a FIFO for reading normally blocks until a writer appears, so a start that opens
    // before looking at the file's type would never return.
    auto fifo = [&](const char* name) { ASSERT_EQ(::mkfifo(path(name).c_str(), 0600), 0); };
    auto goodBackup = [&] { writeFile("backup_save.dat", good); };
    struct Case {
        const char* what;
        std::function<void()> make;
        int coin;  // 777: the backup's record, 1000: a fresh one
        const char* named;
    };
    const Case cases[] = {
        {"a FIFO named save.dat", [&] { fifo("save.dat"); }, 1000, "save.dat"},
        {"a FIFO named save.dat and a good backup",
         [&] {
             fifo("save.dat");
             goodBackup();
         },
         777, "save.dat"},
        {"a folder named save.dat and a good backup",
         [&] {
             fs::create_directory(path("save.dat"));
             goodBackup();
         },
         777, "save.dat"},
        {"save.dat a link out of the folder, and a good backup",
         [&] {
             link(elsewhere, "save.dat");
             goodBackup();
         },
         777, "save.dat"},
        {"save.dat a link to /dev/zero, and a good backup",
         [&] {
             link("/dev/zero", "save.dat");
             goodBackup();
         },
         777, "save.dat"},
        {"a dangling link named save.dat", [&] { link(outside.file("missing"), "save.dat"); }, 1000, "save.dat"},
        {"a damaged save.dat and its backup a link out of the folder",
         [&] {
             writeFile("save.dat", damaged);
             link(elsewhere, "backup_save.dat");
         },
         1000, "backup_save.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyTheFolder();
        // Written anew for each case because emptying the save folder does not reach it.
        std::ofstream(elsewhere, std::ios::binary | std::ios::trunc) << text(elsewhereBytes);
        c.make();
        // Notes what is no plain file before the start. The status is that of the link itself, so
        // a dangling link is included, and names that do not exist are left out.
        std::map<std::string, fs::file_status> special;
        for (const char* name : {"save.dat", "backup_save.dat"})
            if (auto st = fs::symlink_status(path(name)); st.type() != fs::file_type::regular && fs::exists(st))
                special[name] = st;

        Record r;
        r.initialize(1);
        EXPECT_EQ(r.coin(), c.coin);
        EXPECT_TRUE(warned(path(c.named) + " is ")) << "named as no plain file";
        EXPECT_EQ(readAll(elsewhere), text(elsewhereBytes)) << "the file outside was changed";
        // What was there must still be of the same type: a link not replaced by a file, a folder
        // or FIFO not removed.
        for (const auto& [name, st] : special) EXPECT_EQ(fs::symlink_status(path(name)).type(), st.type()) << name;
        // 777 means the backup was imported, and then it is deleted even though save.dat itself
        // stays in place.
        if (c.coin == 777) {
            EXPECT_FALSE(there("backup_save.dat")) << "the imported backup is deleted as usual";
        }
        if (std::string(c.named) == "backup_save.dat") {
            // The backup could not be used, so the damaged file may be the last trace of the
            // record and has to be kept.
            EXPECT_EQ(keptAside("save.dat"), std::vector{text(damaged)}) << "the damaged file keeps its bytes";
        }
    }
}

TEST_F(SaveFaultTest, ADamagedStoreIsKeptAsideAndThePlayerIsTold) {
    // Filled with one repeated byte, so it does not begin with the header of an SQLite database.
    const std::string damagedStore(5000, '\x5A');
    std::ofstream(path("saveData.sqlite"), std::ios::binary) << damagedStore;
    Record r;
    r.initialize(1);
    EXPECT_EQ(r.coin(), 1000);
    const auto aside = r.object().movedAside();
    ASSERT_TRUE(aside);
    // The file was moved whole, not emptied or repaired in place, and the record itself tells
    // where it went.
    EXPECT_EQ(readAll(*aside), damagedStore);
    ASSERT_EQ(platform.alerts.size(), 1u);
    // The alert gives the full path, so the player can find the file that was kept.
    EXPECT_NE(platform.alerts[0].find(*aside), std::string::npos) << platform.alerts[0];
    EXPECT_TRUE(warned("kept unchanged as " + *aside));
}

// A healthy store that could not be opened was moved aside, and the player started anew at 1000 coins.
TEST_F(SaveFaultTest, AStoreThatCannotBeOpenedStopsTheStartAndIsLeftAsItIs) {
    // Outlives the lambda that fills it, so the file stays locked through the start and the
    // checks.
    std::unique_ptr<storetest::Unchangeable> locked;
    struct Case {
        const char* what;
        std::function<bool()> obstruct;
    };
    // In both cases the store's contents are good and only opening it is prevented, so a fresh
    // record must not take its place.
    const Case cases[] = {
        {"a folder named saveData.sqlite-wal", [&] { return fs::create_directory(path("saveData.sqlite-wal")); }},
        {"a read-only store file",
         [&] {
             locked = std::make_unique<storetest::Unchangeable>(path("saveData.sqlite"));
             return locked->active();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before emptying the folder, as a file that is still locked could not be deleted
        // there.
        locked.reset();
        emptyTheFolder();
        savedBefore({{"saveFileVersion", rt::Value(1)}, {"coin", rt::Value(5)}});
        const std::string before = bytesOf("saveData.sqlite");
        // Shows that the obstacle is really in place. create_directory returns false if the folder
        // already existed.
        ASSERT_TRUE(c.obstruct());
        startFails(path("saveData.sqlite"));
        // The start stops with an error, so the player must not also be told that the store was
        // set aside.
        EXPECT_TRUE(platform.alerts.empty());
        EXPECT_EQ(bytesOf("saveData.sqlite"), before);
        // Looks for a copy set aside under another name, which comparing the store's own bytes
        // would not reveal.
        for (const auto& e : fs::directory_iterator(dir()))
            EXPECT_EQ(e.path().string().find(".unusable-"), std::string::npos) << e.path();
    }
}
