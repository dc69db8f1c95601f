// The legacy file utility on real files: it never reaches through a link, and a restore from the
// backup never costs the damaged file its bytes.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "../../runtime/store/StoreTestUtil.h"
#include "../../support/HeadlessRun.h"
#include "runtime/store/Amf3Writer.h"
#include "runtime/store/LocalStore.h"
#include "vesktoolbox/file/SaveSystem.h"

using vesk::SaveSystem;
namespace fs = std::filesystem;

namespace {

// Works on real files in the folder that SaveSystem itself resolves, so a test can plant a main
// file, a backup or a link and then compare the bytes left on disk.
class SaveSystemTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return SaveSystem::pathOf(name); }
    static std::string readAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Encodes an object holding just a coin, so that two records with different coins differ in
    // their bytes and show which file was read.
    static std::string record(int coin) {
        rt::Object o;
        o.set("coin", rt::Value(coin));
        const auto bytes = rt::Amf3Writer::encode(rt::Value(o));
        return {bytes.begin(), bytes.end()};
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(SaveSystem::directory())) out.push_back(e.path().filename());
        // Directory iteration has no defined order, and the lists are compared as a whole.
        std::sort(out.begin(), out.end());
        return out;
    }

    testsupport::HeadlessRun run;
    storetest::LogCapture log;
    storetest::TempDir outside;
    // Content that load cannot read as a record, which sends it to the backup.
    const std::string damaged = "\x0A\x0B";
};

}  // namespace

TEST_F(SaveSystemTest, SaveAndDelNeverReachThroughALink) {
    const std::string target = outside.file("someone-elses");
    // The link stands once in the place of the main file and once in that of the backup; save has
    // to refuse both and name the linked path.
    for (const char* linked : {"other.dat", "backup_other.dat"}) {
        SCOPED_TRACE(linked);
        // Clears the last round's link, as create_symlink fails on a name that is taken. Removing
        // a link takes away the link and not its target.
        for (const auto& name : entries()) fs::remove(path(name));
        std::ofstream(target, std::ios::binary | std::ios::trunc) << "theirs";
        fs::create_symlink(target, path(linked));

        rt::Object o;
        o.set("coin", rt::Value(12));
        const auto error = SaveSystem::save("other.dat", rt::Value(o));
        // A set value is the error text; an empty one would mean that the save went through.
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(path(linked)), std::string::npos) << *error;
        EXPECT_FALSE(SaveSystem::del("other.dat")) << "a link is left alone, not a failure";
        EXPECT_TRUE(fs::is_symlink(path(linked)));
        EXPECT_EQ(readAll(target), "theirs");
    }
}

TEST_F(SaveSystemTest, LoadGivesTheBytesItsObjectWasReadFrom) {
    struct Case {
        const char* what;
        std::string main, backup, read;
    };
    // The backup holds coin 2 in both rows, so the expected bytes tell the source: coin 1 comes
    // from the good main file, coin 2 from the backup.
    const Case cases[] = {
        {"a good file", record(1), record(2), record(1)},
        {"a damaged file restored from its backup", damaged, record(2), record(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("save.dat", c.main);
        writeFile("backup_save.dat", c.backup);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(SaveSystem::load("save.dat", &bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.read);
        EXPECT_EQ(readAll(path("save.dat")), c.read) << "the file holds what was read";
    }
}

// Stopping beats a restore that would leave the backup's record nowhere the next start looks.
TEST_F(SaveSystemTest, ARestoreThatCannotBeDoneLeavesBothFilesAsTheyWere) {
    // Lives outside the cases so that the lock outlasts obstruct and still holds during load.
    std::unique_ptr<storetest::Unchangeable> locked;
    struct Case {
        const char* what;
        std::function<bool()> obstruct;  // false: cannot be made here
    };
    const Case cases[] = {
        {"the copy cannot be written",
         // The name the copy is written under first is taken by a folder.
         [&] { return fs::create_directory(path("save.dat.new-" + std::to_string(::getpid()))); }},
        {"the damaged file cannot be moved aside",
         [&] {
             locked = std::make_unique<storetest::Unchangeable>(path("save.dat"));
             return ::geteuid() == 0 && locked->active();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Unlocks before the clearing below, which could not remove a file that is still locked.
        locked.reset();
        for (const auto& name : entries()) fs::remove_all(path(name));
        writeFile("save.dat", damaged);
        writeFile("backup_save.dat", record(7));
        if (!c.obstruct()) continue;  // moving aside is only refused to root by the immutable attribute
        // Taken after the obstruction, so a folder planted by it counts as expected, while a stray
        // copy or a file moved aside by load would show as a difference.
        const auto before = entries();
        try {
            SaveSystem::load("save.dat");
            ADD_FAILURE() << "restored";
        } catch (const rt::StoreError& e) {
            // The error names the main file, even where the obstacle is the name of the temporary
            // copy.
            EXPECT_NE(std::string(e.what()).find(path("save.dat")), std::string::npos) << e.what();
        }
        EXPECT_EQ(readAll(path("save.dat")), damaged);
        EXPECT_EQ(readAll(path("backup_save.dat")), record(7));
        EXPECT_EQ(entries(), before);
    }
}

TEST_F(SaveSystemTest, AFileKeptAsideNeverReplacesOneKeptBefore) {
    std::vector<std::string> kept;
    for (const char* bytes : {"first", "second"}) {
        writeFile("save.dat", bytes);
        std::string keptAs;
        // No error comes back, and keptAs receives the full path of the kept file. The main name
        // is free afterwards, so the next round writes a new file there.
        ASSERT_FALSE(SaveSystem::keepAside("save.dat", keptAs));
        kept.push_back(keptAs);
    }
    EXPECT_NE(kept[0], kept[1]) << "the clock stood still between the two";
    // Both files are kept at the same clock reading and would get the same name; the second takes
    // the first one's name with -2 added, and the first keeps its bytes.
    EXPECT_EQ(kept[1], kept[0] + "-2");
    EXPECT_EQ(readAll(kept[0]), "first");
    EXPECT_EQ(readAll(kept[1]), "second");
    EXPECT_FALSE(SaveSystem::exist("save.dat"));
}
