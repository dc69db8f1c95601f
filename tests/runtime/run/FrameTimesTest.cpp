/*
 * Runs a few frames on a headless platform, hands the cost of each to FrameTimes, then reads the
 * written text back and checks it line by line. The platform's present is replaced by one that
 * sleeps and counts, so drawing has a measurable time and the number of presents is known. The
 * recorder must be destroyed before its file is read.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "runtime/display/Shape.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/run/FrameTimes.h"

namespace rt {
namespace {

// Any earlier file is removed, so the lines read later can only come from this run.
std::string outputPath(const std::string& name) {
    const std::string dir = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/run";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name;
    std::filesystem::remove(path);
    return path;
}

// A file that cannot be opened gives no lines, which the count check in the test then reports.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A present that takes some time, so the draw column has something to show.
class SlowPresent : public HeadlessPlatform {
public:
    Redrawn present(Stage&) override {
        // sleep_for waits at least the given time, so the draw time stays above zero even after
        // being written as decimal text.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++presents;
        return {};
    }
    int presents = 0;
};

// A frame presents only when something changed; its line says which, and the draw column is the
// present's time or nothing.
TEST(FrameTimes, EachFrameSaysWhetherItRedrewAndWhatThatCost) {
    SlowPresent platform;
    Runtime runtime(platform, 480, 854, 30);
    auto shape = std::make_shared<Shape>();
    runtime.stage().addChild(shape);
    const std::string path = outputPath("frame-times.txt");
    {
        // The inner block ends the recorder's life before linesOf opens the file.
        FrameTimes times(path);
        for (int frame = 1; frame <= 4; ++frame) {
            // Frame 1 draws because nothing has been shown yet, frame 3 because of this move;
            // frames 2 and 4 have no change and must not present.
            if (frame == 3) shape->setX(10);
            platform.waitForNextFrame(30, -1);
            runtime.runFrame();
            const FrameCost& cost = runtime.lastFrameCost();
            EXPECT_EQ(cost.frame, frame);
            EXPECT_EQ(cost.presented, frame == 1 || frame == 3) << frame;
            EXPECT_EQ(cost.drawMs > 0, cost.presented) << frame;
            times.record(cost);
        }
    }
    EXPECT_EQ(platform.presents, 2);
    const auto lines = linesOf(path);
    // One heading and four frames. ASSERT stops here on a wrong count, since the lines are indexed
    // below.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("# frame at_ms update_ms draw_ms redrawn region", 0), 0u);
    // The default Redrawn returned by SlowPresent is reported as "full" with "-" for its region.
    const char* redrawn[] = {"full", "none", "full", "none"};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(lines[i]);
        std::istringstream in(lines[i]);
        long long frame = 0;
        double at = -1, update = -1, draw = -1;
        std::string what, region;
        ASSERT_TRUE(in >> frame >> at >> update >> draw >> what >> region);
        EXPECT_EQ(frame, i);
        EXPECT_GE(update, 0);
        EXPECT_EQ(what, redrawn[i - 1]);
        EXPECT_EQ(draw > 0, what == "full");
        EXPECT_EQ(region, "-");
    }
}

TEST(FrameTimes, AFileThatCannotBeWrittenIsNamed) {
    try {
        FrameTimes times("/nonexistent/dir/times.txt");
        // FAIL returns from the test and throws nothing, so the handler below sees only what the
        // constructor threw.
        FAIL() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "--frame-times: cannot write \"/nonexistent/dir/times.txt\"");
    }
}

}  // namespace
}  // namespace rt
