// The game's binary run as a player runs it: what it refuses before touching the player's data,
// the one game per data folder, and the save on every way a run can end.

#include <gtest/gtest.h>

#include <csignal>
#include <regex>

#include "GameProcess.h"

namespace apptest {
namespace {

// What a run leaves of the player's: the store and the log, as bytes.
std::string storeBytes(const TempDir& data) { return readFile(data / "saveData.sqlite"); }

// A copy of the shipped assets to damage one file of.
fs::path copyOfAssets(const TempDir& where) {
    const fs::path copy = where / "assets";
    fs::copy(MUNYARI_ASSET_DIR, copy, fs::copy_options::recursive);
    return copy;
}

// A headless run that is still playing when it is told to stop: it shows it has started by
// taking a screenshot, then waits for a day of its clock.
GameProcess longRun(const TempDir& data, const TempDir& out) {
    writeFile(out / "long.txt", "frames 2\nshot " + (out / "started.png").string() + "\nwait 86400000\n");
    return GameProcess({"--headless", "--data-dir", data.path().string(), "--script", (out / "long.txt").string()},
                       out.path());
}

TEST(ContentFaults, StopTheStartNamingTheFileBeforeThePlayersDataIsOpened) {
    struct Case {
        const char* file;
        std::function<void(const fs::path&)> damage;
        // What of the art the refusal names, for a library that lacks some.
        const char* named = "";
    };
    const Case cases[] = {
        {"data/cards.json", [](const fs::path& p) { writeFile(p, "{\"cards\": [1, 2"); }},
        {"data/stories.json", [](const fs::path& p) { writeFile(p, "{\"scripts\": []}"); }},
        {"data/items.json", [](const fs::path& p) { writeFile(p, "not json"); }},
        {"data/people.json", [](const fs::path& p) { fs::remove(p); }},
        {"library.json", [](const fs::path& p) {
             // The counter's scene symbol is renamed away: the library still loads.
             const fs::path counter = p.parent_path() / "symbols/counter.json";
             writeFile(counter, std::regex_replace(readFile(counter), std::regex("\"Title\":"), "\"TitleGone\":"));
         }, "Title: missing"},
        {"library.json", [](const fs::path& p) {
             // The counter's controls are placed under another name: the scene would be built without them.
             const fs::path counter = p.parent_path() / "symbols/counter.json";
             const std::regex placed("\"symbol\": \"UILayer\", \"name\": \"ui\"");
             writeFile(counter, std::regex_replace(readFile(counter), placed, "\"symbol\": \"UILayer\", \"name\": \"controls\""));
         }, "Title.ui: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir work, data;
        const fs::path assets = copyOfAssets(work);
        c.damage(assets / c.file);
        writeFile(data / "save.dat", "the player's old save");

        auto r = GameProcess::run({"--headless", "--frames", "5", "--data-dir", data.path().string()}, work.path(),
                                  {"MUNYARI_ASSETS=" + assets.string()});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        const auto lines = linesOf(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_NE(lines[0].find((assets / c.file).string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        EXPECT_EQ(readFile(data / "save.dat"), "the player's old save");
        EXPECT_FALSE(fs::exists(data / "saveData.sqlite"));
    }
}

TEST(InstanceLock, ASecondGameOnTheSameFolderTouchesNothingAndSaysWhy) {
    TempDir data, out, out2;
    GameProcess first = longRun(data, out);
    ASSERT_TRUE(waitForFile(out / "started.png"));
    const std::string before = storeBytes(data);

    auto second = GameProcess::run({"--headless", "--frames", "30", "--data-dir", data.path().string()}, out2.path());
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(data.path().string()), std::string::npos) << second.err;
    EXPECT_EQ(storeBytes(data), before);

    first.signal(SIGTERM);
    EXPECT_EQ(first.wait().exitCode, 0);
    // Once the first has gone the folder is free again.
    EXPECT_EQ(GameProcess::run({"--headless", "--frames", "3", "--data-dir", data.path().string()}, out2.path()).exitCode,
              0);
}

// The log of a run in its data folder tells whether the run saved.
bool saved(const TempDir& data) { return readFile(data / "munyari.log").find("セーブ実行") != std::string::npos; }

TEST(Endings, EverySignalEndsTheRunWithASave) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        TempDir data, out;
        GameProcess game = longRun(data, out);
        ASSERT_TRUE(waitForFile(out / "started.png"));
        EXPECT_FALSE(saved(data)) << "a first launch writes nothing before it ends";
        game.signal(sig);
        auto r = game.wait(std::chrono::seconds(20));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(saved(data));
        EXPECT_GT(fs::file_size(data / "saveData.sqlite"), 0u);
    }
}

TEST(Endings, AFailedScriptCommandSavesFirstThenExits1) {
    TempDir data, out;
    writeFile(out / "s.txt", "frames 3\ntap-on noSuchButton\n");
    auto r = GameProcess::run({"--headless", "--data-dir", data.path().string(), "--script", (out / "s.txt").string()},
                              out.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("noSuchButton"), std::string::npos) << r.err;
    EXPECT_TRUE(saved(data));
}

TEST(Endings, TraceLinesGoToTheLogAndTheDumpToStdoutOnly) {
    TempDir data, out;
    auto r = GameProcess::run({"--dump-save", "--headless", "--data-dir", data.path().string()}, out.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("coin = 1000"), std::string::npos);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(readFile(data / "munyari.log").find("ロード失敗"), std::string::npos);
}

}  // namespace
}  // namespace apptest
