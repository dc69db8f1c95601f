// The game's --frame-times file, from the binary as a player runs it: a line for every frame the
// run made, each well formed, appended run after run.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "GameProcess.h"

namespace apptest {
namespace {

// One parsed line. The members follow the column order of the file, which the brace initialisation
// in the test depends on.
struct FrameLine {
    long long frame = 0;
    double atMs = 0, updateMs = 0, drawMs = 0;
    std::string redrawn, region;
};

// The frames the run reports it made, from its last log line.
long long framesRun(const std::string& log) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(log, m, std::regex("stopped after (\\d+) frames"))) << log;
    // Without a match the result is -1, which no line count can equal, so the caller's comparison
    // fails instead of stoll throwing.
    return m.empty() ? -1 : std::stoll(m[1]);
}

// Compares the file with the frame count in the log, checks each line by itself, then repeats the
// run with the same arguments to see the file grow.
TEST(FrameTimes, AHeadlessRunWritesOneWellFormedLinePerFrameAndAppends) {
    TempDir data, out;
    writeFile(out / "s.txt", "frames 40\ntap 240 400\nwait 1000\nframes 10\n");
    const std::string times = (out / "times.txt").string(), log = (out / "log.txt").string();
    const std::vector<std::string> args{"--headless", "--data-dir", data.path().string(), "--script",
                                        (out / "s.txt").string(), "--log", log, "--frame-times", times};
    auto r = GameProcess::run(args, out.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const auto lines = linesOf(readFile(times));
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(lines[0].rfind("# frame at_ms update_ms draw_ms redrawn region", 0), 0u) << lines[0];
    const long long frames = framesRun(readFile(log));
    // The header is not a frame: 51 lines stand for 50 frames. The per-line checks below make
    // sense only if this holds.
    ASSERT_EQ(static_cast<long long>(lines.size()) - 1, frames);

    // Allows no sign or exponent, so a negative time fails the match.
    const std::regex number("\\d+(\\.\\d+)?");
    double lastAt = 0;
    bool anyFull = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        std::istringstream in(lines[i]);
        std::string fields[6], rest;
        for (auto& f : fields) in >> f;
        // This read succeeds only if there is a seventh field.
        EXPECT_FALSE(in >> rest) << "six fields";
        for (int f = 0; f < 4; ++f) EXPECT_TRUE(std::regex_match(fields[f], number)) << fields[f];
        FrameLine line{std::stoll(fields[0]), std::stod(fields[1]), std::stod(fields[2]), std::stod(fields[3]),
                       fields[4], fields[5]};
        EXPECT_EQ(line.frame, static_cast<long long>(i));
        // Equal times pass; only a step backwards fails.
        EXPECT_GE(line.atMs, lastAt) << "the time since the start only grows";
        lastAt = line.atMs;
        EXPECT_TRUE(line.redrawn == "full" || line.redrawn == "none");
        if (line.redrawn == "none") {
            EXPECT_EQ(line.drawMs, 0) << "nothing presented, nothing drawn";
        }
        // Remembers whether some frame was drawn; otherwise a file reporting "none" throughout
        // would pass.
        anyFull = anyFull || line.redrawn == "full";
        EXPECT_EQ(line.region, "-");
    }
    EXPECT_TRUE(anyFull);
    EXPECT_GT(lastAt, 0);
    // Ten minutes in milliseconds, well above the 60 seconds that GameProcess::run allows a run by
    // default.
    EXPECT_LT(lastAt, 10 * 60 * 1000) << "counted from this process's start, not the machine's";

    // A second run adds its own lines after the first run's.
    r = GameProcess::run(args, out.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto both = linesOf(readFile(times));
    // The same script should make the same number of frames, and the header is written again too:
    // 51 lines become 102.
    EXPECT_EQ(both.size(), 2 * lines.size());
    EXPECT_EQ(both[lines.size()], lines[0]);
}

}  // namespace
}  // namespace apptest
