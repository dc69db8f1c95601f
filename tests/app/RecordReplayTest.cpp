// A session recorded with --record replays headless to the same state: the same save record and
// a pixel-identical last screenshot.

#include <gtest/gtest.h>

#include "GameProcess.h"

namespace apptest {
namespace {

std::string dumpSave(const TempDir& data, const TempDir& out) {
    const auto r = GameProcess::run({"--dump-save", "--data-dir", data.path().string()}, out.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

TEST(RecordReplay, AScriptedSessionReplaysToTheSameSaveAndScreen) {
    TempDir out, played, replayed, fresh;
    const fs::path shot = out / "final.png";
    // The opening story told, a drag, a time away (with the people it brings), the back key: the
    // state depends on the seed, the clock and every input.
    writeFile(out / "session.txt",
              "frames 45\ntap 240 400\nframes 30\ntap 240 400\nwait 2500\n"
              "press 100 500\nmove 150 520\nmove 200 540\nrelease 200 540\nframes 20\n"
              "background 65000\ntap 240 600\nframes 40\nkey back\nwait 1000\nshot " +
                  shot.string() + "\nframes 3\n");
    const fs::path recording = out / "recording.txt";
    auto r = GameProcess::run({"--headless", "--data-dir", played.path().string(), "--script",
                               (out / "session.txt").string(), "--record", recording.string()},
                              out.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string playedShot = readFile(shot);
    ASSERT_FALSE(playedShot.empty());
    fs::remove(shot);

    r = GameProcess::run({"--headless", "--data-dir", replayed.path().string(), "--script", recording.string()},
                         out.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(readFile(shot) == playedShot) << "the replay's last screenshot differs";
    const std::string save = dumpSave(played, out);
    EXPECT_EQ(dumpSave(replayed, out), save);
    EXPECT_NE(dumpSave(fresh, out), save) << "the session left nothing of its own to compare";
}

TEST(RecordReplay, ARecordingIsNeverTheScriptBeingPlayed) {
    TempDir out;
    writeFile(out / "s.txt", "frames 1\n");
    const auto r = GameProcess::run({"--headless", "--script", (out / "s.txt").string(), "--record",
                                     (out / "s.txt").string()},
                                    out.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("is the script being played"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(out / "s.txt"), "frames 1\n");
}

}  // namespace
}  // namespace apptest
