// Where a start-up's time goes, from the binary as a player runs it: one log line at the first
// picture, with each step in the order the game takes them and the time and processor time of
// each, and nothing more once the game is running.

#include <gtest/gtest.h>

#include <regex>

#include "GameProcess.h"

namespace apptest {
namespace {

struct Step {
    std::string name;
    double atMs, cpuMs;
};

TEST(StartupSteps, OneLineAtTheFirstPictureNamesEachStepInOrderAndNoneAfter) {
    TempDir data, out;
    const std::string log = (out / "log.txt").string();
    // Many frames, so a step logged after the start-up would show.
    const auto r = GameProcess::run(
        {"--headless", "--data-dir", data.path().string(), "--frames", "60", "--log", log}, out.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<std::string> startLines;
    for (const std::string& line : linesOf(readFile(log)))
        if (line.rfind("start-up: ", 0) == 0) startLines.push_back(line);
    ASSERT_EQ(startLines.size(), 1u) << readFile(log);
    SCOPED_TRACE(startLines[0]);

    std::vector<Step> steps;
    const std::regex step("(?:start-up: |, )([^,]+?) at (\\d+\\.\\d) ms \\(cpu (\\d+\\.\\d)\\)");
    std::string rest = startLines[0];
    for (std::smatch m; std::regex_search(rest, m, step); rest = m.suffix())
        steps.push_back({m[1], std::stod(m[2]), std::stod(m[3])});
    EXPECT_TRUE(rest.empty()) << "every step well formed; left over: " << rest;

    std::vector<std::string> names;
    for (const Step& s : steps) names.push_back(s.name);
    const std::vector<std::string> expected{"main",         "asset library and content read",
                                            "sound device opening", "sounds opening",
                                            "sounds opened", "game built",
                                            "first frame presented"};
    EXPECT_EQ(names, expected);
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i].atMs, steps[i - 1].atMs) << steps[i].name;
        EXPECT_GE(steps[i].cpuMs, steps[i - 1].cpuMs) << steps[i].name;
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_LT(steps.back().atMs, 10 * 60 * 1000) << "counted from this process's start, not the machine's";
}

}  // namespace
}  // namespace apptest
