// The game's binary run as a player runs it: what it refuses before touching the player's data,
// the one game per data folder, and the save on every way a run can end.

#include <gtest/gtest.h>

#include <algorithm>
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

// A folder of the shipped sounds, linked, to damage one of.
fs::path linkedSounds(const TempDir& where) {
    const fs::path dir = where / "sounds";
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(MUNYARI_SOUND_DIR))
        fs::create_symlink(entry.path(), dir / entry.path().filename());
    return dir;
}

// Art is parsed at its first use and voices at their first play, so the asset check is what
// reads every file: it names each faulty one in a line (and nothing else), exits 2, and opens no
// window and no data folder. The game itself meets a broken picture it shows, says so in one line,
// draws it empty and plays on.
TEST(AssetCheck, NamesEveryFaultyFileWhereTheGameMeetsABrokenPictureAndPlaysOn) {
    TempDir work, home;
    const fs::path assets = copyOfAssets(work);
    const fs::path sounds = linkedSounds(work);
    const std::vector<std::string> env{"MUNYARI_ASSETS=" + assets.string(), "MUNYARI_SOUNDS=" + sounds.string(),
                                       "HOME=" + home.path().string(), "XDG_DATA_HOME=" + home.path().string()};
    auto good = GameProcess::run({"--check-assets"}, work.path(), env);
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_EQ(good.err, "");
    EXPECT_NE(good.out.find(" files good"), std::string::npos) << good.out;

    // The card picture the counter builds at its start, and one only a pull of that card shows.
    writeFile(assets / "art/cards/card001.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    writeFile(assets / "art/cards/card050.svg", "not a picture");
    fs::remove(sounds / "VOICE_12.wav");
    writeFile(sounds / "VOICE_12.wav", "RIFF....WAVE");
    auto bad = GameProcess::run({"--check-assets"}, work.path(), env);
    EXPECT_EQ(bad.exitCode, 2);
    const auto lines = linesOf(bad.err);
    ASSERT_EQ(lines.size(), 3u) << bad.err;
    for (const char* file : {"art/cards/card001.svg: not a readable SVG document", "art/cards/card050.svg: not a readable SVG",
                             "VOICE_12.wav: not a readable WAV file"})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(file) != std::string::npos; }), 1)
            << file << " in\n" << bad.err;
    EXPECT_TRUE(fs::is_empty(home.path())) << "no data folder is made";

    TempDir data;
    auto played = GameProcess::run({"--headless", "--frames", "30", "--data-dir", data.path().string()}, work.path(),
                                   {"MUNYARI_ASSETS=" + assets.string()});
    EXPECT_EQ(played.exitCode, 0) << played.err;
    const auto warnings = linesOf(played.err);
    ASSERT_EQ(warnings.size(), 1u) << played.err;
    EXPECT_NE(warnings[0].find((assets / "art/cards/card001.svg").string() + ": not a readable SVG document"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("(drawn empty)"), std::string::npos) << warnings[0];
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

TEST(WindowStart, WithNoDisplayToReachTheGameSaysSoAndLeavesThePlayersDataAlone) {
    TempDir data, out;
    ASSERT_EQ(GameProcess::run({"--headless", "--frames", "3", "--data-dir", data.path().string()}, out.path()).exitCode, 0);
    const std::string before = storeBytes(data);
    auto r = GameProcess::run({"--data-dir", data.path().string()}, out.path(),
                              {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const auto lines = linesOf(r.err);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("munyari: no display to open the window on", 0) == 0; }),
              1)
        << r.err;
    EXPECT_EQ(storeBytes(data), before);
}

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
