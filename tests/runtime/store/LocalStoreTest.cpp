// The durable store: what a save keeps, damaged files moved aside, and saves that fail.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>

#include "FaultVfs.h"
#include "StoreTestUtil.h"
#include "runtime/store/LocalStore.h"

namespace fs = std::filesystem;
using rt::LocalStore;
using rt::Value;

namespace {

// A file that is missing gives an empty string, not an error; the damage test counts on this when
// there is no -wal to read.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file when
// this returns.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every entry of a folder: a regular file's bytes, a link's target, or what else it is.
std::map<std::string, std::string> listing(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string path = entry.path().string();
        // Asked first because is_regular_file follows links and would report the target instead.
        // Reading is kept to regular files, as opening a FIFO would block.
        if (entry.is_symlink()) out[path] = "link to " + fs::read_symlink(path).string();
        else if (entry.is_regular_file()) out[path] = readFile(path);
        else out[path] = "no plain file";
    }
    return out;
}

// The same n gives the same bytes on each run. Byte 0 is 0 and byte 1 is 187 (2654435761 >> 13 is
// 324027, whose low eight bits are 187), so the result can't begin with SQLite's header text.
std::string garbage(size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += static_cast<char>((i * 2654435761u) >> 13);
    return out;
}

// A second connection of our own, as another program would have.
class RawConnection {
public:
    // Creates the database if there is none, which the cases that build a foreign file from
    // nothing rely on.
    explicit RawConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawConnection() { sqlite3_close(db_); }
    // The handle has one owner; a copy would close it a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    // A failing statement marks the test as failed but doesn't stop it. The message is allocated
    // by SQLite and has to be given back with sqlite3_free.
    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
            sqlite3_free(error);
        }
    }
    // Gives the first column of the last row, since each row overwrites the one before. NULL, no
    // rows and a failed query all come back as an empty string.
    std::string text(const std::string& sql) {
        std::string out;
        sqlite3_exec(
            db_, sql.c_str(),
            [](void* into, int, char** values, char**) {
                *static_cast<std::string*>(into) = values[0] ? values[0] : "";
                return 0;
            },
            &out, nullptr);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Builds a fresh record on each call, so a test can store one and compare with another. It goes
// for the edges of the types: a sparse array set only at 7 and 103, an unsigned 4000000000 that
// doesn't fit a signed 32-bit integer, an empty value beside a null one, and a key outside ASCII.
std::vector<std::pair<std::string, Value>> sampleRecord() {
    rt::SparseArray cards;
    cards.set(7, Value(true));
    cards.set(103, Value(true));
    return {
        {"appVersion", Value("1.0.0")},
        {"saveFileVersion", Value(1)},
        {"quitDate", Value(1.7e12)},
        {"configXML", Value::xmlDocument("<config/>")},
        {"gamesSignIn", Value(false)},
        {"seVolume", Value(0.5)},
        {"gachaArray", Value(cards)},
        {"helpCount", Value(rt::IntVector{std::vector<int32_t>(31, 2), false})},
        {"eventFlag", Value::boolVector({false, false, false, true})},
        {"nothing", Value()},
        {"none", Value(nullptr)},
        {"xml", Value::xml("<x/>")},
        {"when", Value::date(86400000)},
        {"object", Value(rt::Object{"a.B", {{"s", Value(1)}, {"d", Value("two")}}, 1})},
        {"uints", Value(rt::UintVector{{1, 4000000000u}, true})},
        {"reals", Value(rt::RealVector{{0.25}, false})},
        {"bytes", Value::byteArray({0, 1, 2})},
        {"dictionary", Value(rt::Dictionary{{{Value(1), Value("one")}}, false})},
        {"名前", Value("ムニャリ")},
    };
}

class LocalStoreTest : public ::testing::Test {
protected:
    // Reads options at the time of the call, so a test that wants the fault VFS sets options.vfs
    // first. Each call makes another store over the same file, even while an earlier one is still
    // open.
    LocalStore open() { return LocalStore::open(dir.path(), "saveData", options); }
    std::string dbPath() const { return dir.file("saveData.sqlite"); }

    // A store file with `count` keys, closed (its WAL folded in).
    void makeStore(int count) {
        LocalStore store = open();
        // At 400 bytes a value, 300 keys come to 120000 bytes, so cutting such a file in half or
        // to 4096 bytes is sure to lose data.
        for (int i = 0; i < count; ++i) store.set("key" + std::to_string(i), Value(garbage(400)));
        // A failed ASSERT returns from this helper only; the calling test runs on, marked as
        // failed.
        ASSERT_TRUE(store.save());
    }

    // The path the "moved it to" log line names.
    std::string movedTo() const {
        // Takes the first matching line, so tests clear the log before the open they want to look
        // at. An empty result means that nothing was moved.
        for (const auto& line : log.lines) {
            auto at = line.find("moved it to ");
            if (at != std::string::npos) {
                auto start = at + std::string("moved it to ").size();
                // The path ends at the next space, or at the end of the line if there is none,
                // because substr cuts an oversized length. A folder path with a space in it would
                // come back shortened.
                return line.substr(start, line.find(' ', start) - start);
            }
        }
        return {};
    }

    storetest::TempDir dir;
    storetest::LogCapture log;
    // No waiting for locks, so the save against a locked file can fail at once instead of holding
    // up the test.
    rt::LocalStoreOptions options{.busyTimeoutMs = 0};
};

}  // namespace

TEST_F(LocalStoreTest, KeepsEveryTypeThroughSaveAndReopen) {
    {
        // The block ends this store's life before the second open, so the values compared below
        // have to come from the file.
        LocalStore store = open();
        EXPECT_EQ(store.size(), 0u);
        for (const auto& [key, value] : sampleRecord()) store.set(key, value);
        ASSERT_TRUE(store.save());
    }
    LocalStore store = open();
    // The loop below looks up expected keys only; the size check is what catches an extra one.
    ASSERT_EQ(store.size(), sampleRecord().size());
    for (const auto& [key, value] : sampleRecord()) EXPECT_EQ(store.get(key), value) << key;
    EXPECT_TRUE(store.get("absent").isUndefined());
    // A key stored with an empty value still counts as present, which get alone could not tell
    // from an absent key.
    EXPECT_TRUE(store.has("nothing"));
    EXPECT_FALSE(store.has("absent"));
}

TEST_F(LocalStoreTest, EnumeratesKeysInByteOrder) {
    LocalStore store = open();
    for (const char* key : {"b", "ä", "a1", "B", "a"}) store.set(key, Value(1));
    // Order is by unsigned byte, not by alphabet: "B" is 0x42, "a" 0x61, "b" 0x62, and "ä" starts
    // with 0xC3 in UTF-8, so it comes last. "a" precedes "a1" as its prefix.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"B", "a", "a1", "b", "ä"}));
}

TEST_F(LocalStoreTest, NothingReachesTheFileBeforeSave) {
    {
        // The store is destroyed with a change pending, so this also shows that its destructor
        // doesn't save.
        LocalStore store = open();
        store.set("coin", Value(5));
    }
    EXPECT_EQ(open().size(), 0u);
}

TEST_F(LocalStoreTest, ErasedAndClearedKeysLeaveTheFile) {
    {
        LocalStore store = open();
        for (const char* key : {"a", "b", "c"}) store.set(key, Value(key));
        ASSERT_TRUE(store.save());
        // By now "b" and "c" are rows in the file, so the next save has to delete one and
        // overwrite the other, with a value of another type.
        EXPECT_TRUE(store.erase("b"));
        EXPECT_FALSE(store.erase("missing"));
        store.set("c", Value(3));
        ASSERT_TRUE(store.save());
    }
    {
        LocalStore store = open();
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(store.get("c"), Value(3));
        // Clearing and then setting before one save: the old rows must go while the key set after
        // the clear stays.
        store.clear();
        store.set("d", Value(4));
        ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(open().keys(), std::vector<std::string>{"d"});
}

// Durability: FULL makes every commit sync the WAL (NORMAL would leave that to checkpoints),
// and it is a per-connection setting, so it must hold after a reopen too.
TEST_F(LocalStoreTest, EveryOpenUsesWalAndSyncsTheWalAtEachCommit) {
    int walSyncs = 0;
    // Only counts; the default Fault it returns lets each operation through.
    storetest::setFaultHook([&](storetest::FileOp op, std::string_view path, int) {
        if (op == storetest::FileOp::Sync && path.ends_with("-wal")) ++walSyncs;
        return storetest::Fault{};
    });
    options.vfs = storetest::kFaultVfs;
    for (int round = 0; round < 2; ++round) {
        LocalStore store = open();
        store.set("round", Value(round));
        // Opening may sync the WAL too, so the count starts again here and covers the save alone.
        walSyncs = 0;
        ASSERT_TRUE(store.save());
        EXPECT_GE(walSyncs, 1) << "round " << round;
    }
    storetest::setFaultHook({});
    // Journal mode is recorded in the database file, unlike the sync level, so an outside
    // connection can read it back.
    EXPECT_EQ(RawConnection(dbPath()).text("PRAGMA journal_mode"), "wal");
}

TEST_F(LocalStoreTest, MovesAnUnusableFileAsideWithItsCompanionsAndStartsEmpty) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        // Whether a -wal and a -shm are expected beside the moved file.
        bool withCompanions;
    };
    const Case cases[] = {
        {"garbage bytes", [&] { writeFile(dbPath(), garbage(5000)); }, false},
        {"garbage with -wal and -shm",
         [&] {
             writeFile(dbPath(), garbage(5000));
             writeFile(dbPath() + "-wal", garbage(300));
             writeFile(dbPath() + "-shm", garbage(200));
         },
         true},
        {"a database cut in half",
         [&] {
             makeStore(300);
             // The header survives and still describes the full-length database, so the damage
             // lies in the missing pages.
             fs::resize_file(dbPath(), fs::file_size(dbPath()) / 2);
         },
         false},
        {"a database cut to one page",
         [&] {
             makeStore(300);
             fs::resize_file(dbPath(), 4096);
         },
         false},
        {"a database cut inside its header",
         [&] {
             makeStore(3);
             // SQLite's file header is 100 bytes long, so 50 bytes don't even hold a whole one.
             fs::resize_file(dbPath(), 50);
         },
         false},
        {"another program's database",
         [&] { RawConnection(dbPath()).exec("CREATE TABLE other (x)"); }, false},
        {"a row that does not decode",
         [&] {
             makeStore(3);
             // The database itself stays sound; only the stored bytes of one value are wrong. One
             // bad row is enough to have the whole file set aside.
             RawConnection(dbPath()).exec("UPDATE entries SET value = x'0A0B' WHERE key = 'key1'");
         },
         false},
        {"a value that is no BLOB",
         [&] {
             makeStore(3);
             RawConnection(dbPath()).exec("UPDATE entries SET value = 'text' WHERE key = 'key1'");
         },
         false},
        {"our table of another shape",
         [&] {
             RawConnection raw(dbPath());
             raw.exec("CREATE TABLE entries (key TEXT, value BLOB)");
             raw.exec("PRAGMA application_id = 1920224086; PRAGMA user_version = 1");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets an empty folder, so a file moved aside by an earlier case can't satisfy
        // the checks of this one.
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
        c.damage();
        // The damage step may open a store itself; only the log of the open below should count.
        log.lines.clear();
        // Taken before the open, because afterwards this path holds the new, empty store.
        const std::string original = readFile(dbPath());
        const std::string wal = readFile(dbPath() + "-wal");

        LocalStore store = open();
        EXPECT_EQ(store.size(), 0u);
        const std::string aside = movedTo();
        ASSERT_FALSE(aside.empty()) << (log.lines.empty() ? "no log" : log.lines[0]);
        EXPECT_EQ(store.movedAside(), aside) << "the start tells the player where it is kept";
        EXPECT_NE(log.lines[0].find(dbPath() + " is unusable"), std::string::npos) << log.lines[0];
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not
        // thousands of binary bytes.
        EXPECT_TRUE(readFile(aside) == original) << "the moved file was changed";
        EXPECT_EQ(fs::exists(aside + "-wal"), c.withCompanions);
        EXPECT_EQ(fs::exists(aside + "-shm"), c.withCompanions);
        // The shared-memory index is SQLite's to rebuild; the WAL holds data and stays as it was.
        if (c.withCompanions) {
            EXPECT_TRUE(readFile(aside + "-wal") == wal) << "the moved WAL was changed";
        }

        // The replacement has to be a working store: it saves, opens again without another move,
        // and no longer reports one.
        store.set("fresh", Value(1));
        ASSERT_TRUE(store.save());
        log.lines.clear();
        LocalStore reopened = open();
        EXPECT_EQ(reopened.get("fresh"), Value(1));
        EXPECT_TRUE(movedTo().empty());
        EXPECT_FALSE(reopened.movedAside());
    }
}

TEST_F(LocalStoreTest, ASecondUnusableFileGetsAPlaceOfItsOwn) {
    writeFile(dbPath(), garbage(100));
    // The returned store is a temporary and is gone at the end of the statement, before the file
    // is overwritten below.
    open();
    const std::string first = movedTo();
    log.lines.clear();
    // Both files have the same bytes, so a place chosen by content alone would collide and lose
    // the first one.
    writeFile(dbPath(), garbage(100));
    // Clears away what the first open may have left, so the second round is about the main file
    // alone. Removing a file that isn't there is no error.
    fs::remove(dbPath() + "-wal");
    fs::remove(dbPath() + "-shm");
    open();
    const std::string second = movedTo();
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

// The player's values must never reach the log, whatever fails.
TEST_F(LocalStoreTest, ALockedFileFailsTheSaveKeepsTheRecordAndTheNextSaveWritesAllOfIt) {
    LocalStore store = open();
    store.set("kept", Value("SECRET-kept"));
    store.set("coin", Value(1));
    ASSERT_TRUE(store.save());

    RawConnection other(dbPath());
    // In WAL mode this takes the write lock but doesn't shut out readers, so it is the writing of
    // the save that gets blocked.
    other.exec("BEGIN EXCLUSIVE");
    store.set("coin", Value(2));
    store.set("token", Value("SECRET-token"));
    log.lines.clear();
    EXPECT_FALSE(store.save());
    // A failed save must not roll back the record in memory: it keeps the new 2, not the saved 1.
    EXPECT_EQ(store.get("coin"), Value(2));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("save of " + dbPath() + " failed"), std::string::npos)
        << log.lines[0];

    // The outcome of a failed save is unknown: even keys unchanged since the last good save
    // are written again.
    other.exec("DELETE FROM entries");
    other.exec("COMMIT");
    // The table is empty by now, so a save that wrote only "coin" and "token" would lose "kept",
    // which hasn't changed since the first save.
    EXPECT_TRUE(store.save());
    LocalStore reopened = open();
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"coin", "kept", "token"}));
    EXPECT_EQ(reopened.get("coin"), Value(2));
    // Covers the lines logged since the clear above, those of the failed save, the good save and
    // the reopen.
    for (const auto& line : log.lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(LocalStoreTest, AFailedCommitRollsBackAndTheNextSaveSucceeds) {
    struct Case {
        storetest::FileOp op;
        int rc;
        const char* what;
        const char* says;
    };
    // The expected texts are SQLite's own messages. SQLITE_IOERR_FSYNC is an extended code of
    // SQLITE_IOERR and shares its "disk I/O error".
    const Case cases[] = {
        {storetest::FileOp::Sync, SQLITE_IOERR_FSYNC, "the WAL cannot be synced", "disk I/O error"},
        {storetest::FileOp::Write, SQLITE_FULL, "the disk is full", "database or disk is full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
        bool failing = false;
        storetest::setFaultHook([&](storetest::FileOp op, std::string_view path, int) {
            storetest::Fault f;
            // Faults hit the WAL only, and only while the flag is up, so the same hook serves the
            // good saves before and after the bad one.
            if (failing && op == c.op && path.ends_with("-wal")) f.rc = c.rc;
            return f;
        });
        options.vfs = storetest::kFaultVfs;
        LocalStore store = open();
        store.set("a", Value(1));
        store.set("b", Value(1));
        ASSERT_TRUE(store.save());

        // One overwrite, one deletion and one insertion are pending, so each kind of change has to
        // outlast the failed save.
        store.set("a", Value("SECRET-a"));
        store.erase("b");
        store.set("c", Value(2));
        failing = true;
        log.lines.clear();
        EXPECT_FALSE(store.save());
        ASSERT_FALSE(log.lines.empty());
        EXPECT_NE(log.lines.back().find("failed"), std::string::npos);
        for (const auto& line : log.lines)
            EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));
        EXPECT_NE(store.saveError().find(c.says), std::string::npos) << store.saveError();

        failing = false;
        EXPECT_TRUE(store.save());
        EXPECT_EQ(store.saveError(), "");
        // Opened without the options, hence through the default VFS: what it reads is in the real
        // file, whatever the hook does.
        LocalStore reopened = LocalStore::open(dir.path(), "saveData");
        EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(reopened.get("a"), Value("SECRET-a"));
        // The hook refers to this round's flag and case, so it is taken out before they go.
        storetest::setFaultHook({});
    }
}

TEST_F(LocalStoreTest, AValueThatCannotBeEncodedFailsTheSaveBeforeTheFileIsTouched) {
    LocalStore store = open();
    store.set("good", Value(1));
    ASSERT_TRUE(store.save());
    store.set("good", Value(2));
    // An object with an empty class name and an empty property name, which the encoder is expected
    // to refuse.
    store.set("bad", Value(rt::Object{"", {{"", Value(1)}}, 0}));
    EXPECT_FALSE(store.save());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("'bad' cannot be encoded"), std::string::npos)
        << log.lines.back();
    // "good" was changed to 2 in the same save. Finding 1 in the file shows that no part of the
    // record was written, not even the values that can be encoded.
    EXPECT_EQ(open().get("good"), Value(1));
}

TEST_F(LocalStoreTest, MakesTheDirectoryAndRejectsNamesThatAreNoPlainFileName) {
    // Neither a nor b exists yet, so both levels have to be made. The file is there right after
    // the open, without a save.
    LocalStore nested = LocalStore::open(dir.file("a/b"), "saveData", options);
    EXPECT_EQ(nested.path(), dir.file("a/b/saveData.sqlite"));
    EXPECT_TRUE(fs::exists(nested.path()));
    // Joined to the folder, these would name no file of their own or reach into another folder.
    for (const char* name : {"", ".", "..", "a/b"})
        EXPECT_THROW(LocalStore::open(dir.path(), name, options), std::invalid_argument) << name;
}

TEST_F(LocalStoreTest, FailsClearlyWhereNoStoreCanBeMade) {
    writeFile(dir.file("plain"), "x");
    try {
        // The folder path names a regular file, so no directory can be made there. The error has
        // to be a StoreError that names this path; another type would escape the catch and fail
        // the test.
        LocalStore::open(dir.file("plain"), "saveData", options);
        FAIL() << "opened a store inside a file";
    } catch (const rt::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("plain")), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(dir.file("plain")), "x");
}

// Cannot open, permission denied and read-only are no damage: the player's store stays where and
// as it is, and the one line says which file is in the way and what to do.
TEST_F(LocalStoreTest, AStoreThatCannotBeUsedIsLeftAsItIsAndTheErrorSaysWhy) {
    // Outlives the single case, because the obstacle must still stand while open() runs; it is
    // released at the start of the next round.
    std::unique_ptr<storetest::Unchangeable> locked;
    auto lock = [&](const std::string& path) {
        locked = std::make_unique<storetest::Unchangeable>(path);
        return locked->active();
    };
    auto replaceFile = [&](const std::function<bool()> make) {
        // makeStore has left a regular file under this name, and making a link, device or FIFO
        // fails if the name is taken.
        fs::remove(dbPath());
        return make();
    };
    struct Case {
        const char* what;
        std::function<bool()> obstruct;  // false: cannot be made here
        const char* says;
    };
    const Case cases[] = {
        {"a read-only file (or one left owned by root)", [&] { return lock(dbPath()); }, "it is read-only"},
        {"a read-only folder", [&] { return lock(dir.path()); }, "its folder " },
        {"a folder named like its WAL", [&] { return fs::create_directory(dbPath() + "-wal"); },
         "saveData.sqlite-wal is not a regular file"},
        {"a link to /dev/null",
         [&] { return replaceFile([&] { fs::create_symlink("/dev/null", dbPath()); return true; }); },
         "it is a symbolic link"},
        {"a character device",
         [&] { return replaceFile([&] { return ::mknod(dbPath().c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }); },
         "it is not a regular file"},
        {"a FIFO", [&] { return replaceFile([&] { return ::mkfifo(dbPath().c_str(), 0600) == 0; }); },
         "it is not a regular file"},
    };
    std::vector<std::string> notMade;
    // Remembered and compared later, rather than expected to be absent, so a file that was there
    // before the test doesn't fail it. SQLite names a rollback journal by adding "-journal" to the
    // database's name.
    const bool devNullJournal = fs::exists("/dev/null-journal");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the folder is emptied, which the last case's lock could prevent.
        locked.reset();
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
        makeStore(3);
        if (!c.obstruct()) {
            // Some obstacles need rights the test may not have, such as making a device. The case
            // is then skipped and noted, not failed.
            notMade.push_back(c.what);
            continue;
        }
        // Taken after the obstacle is in place, so it is part of what must stay the same. The
        // listing holds file contents, so a changed byte shows as well as a new or missing name.
        const auto before = listing(dir.path());
        try {
            open();
            ADD_FAILURE() << "opened";
        } catch (const rt::StoreError& e) {
            const std::string what = e.what();
            // rfind from position 0 can match only at the start, so this asks for a prefix.
            EXPECT_EQ(what.rfind("cannot open the store " + dbPath() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
            EXPECT_EQ(what.find("moved"), std::string::npos) << what;
        }
        EXPECT_EQ(listing(dir.path()), before) << "nothing was touched, nothing moved aside";
        EXPECT_EQ(fs::exists("/dev/null-journal"), devNullJournal) << "nothing written beside a link's target";
    }
    // Releases the last lock before the fixture's folder is cleaned up.
    locked.reset();
    if (!notMade.empty()) std::cerr << "not made here (needs root): " << notMade.front() << "\n";
}

// SQLite rolls back a failed statement itself; the explicit rollback after it then fails too, and
// its message must not hide the failure.
TEST_F(LocalStoreTest, AFailedFirstWriteReportsItsOwnErrorNotTheRollbacks) {
    // Fails writes to whatever file SQLite touches, so creating the store breaks at its first
    // write. It captures nothing and so depends on no local of the test.
    storetest::setFaultHook([](storetest::FileOp op, std::string_view, int) {
        storetest::Fault f;
        if (op == storetest::FileOp::Write) f.rc = SQLITE_IOERR_WRITE;
        return f;
    });
    options.vfs = storetest::kFaultVfs;
    try {
        open();
        ADD_FAILURE() << "opened";
    } catch (const rt::StoreError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(dbPath()), std::string::npos) << what;
        EXPECT_NE(what.find("disk I/O error"), std::string::npos) << what;
        // The word would show that the error of the later rollback had replaced the one that
        // matters.
        EXPECT_EQ(what.find("rollback"), std::string::npos) << what;
    }
    storetest::setFaultHook({});
}
