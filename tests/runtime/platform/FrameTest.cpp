/*
 * Runs a Runtime on a headless platform, whose clock is moved on by waitForNextFrame(), and checks
 * frame order, teardown and the platform's own behaviour. A frame is driven in three steps:
 * injectInput() queues what the user did, waitForNextFrame() advances the time, and runFrame()
 * acts on both.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/time/Timer.h"

namespace rt {
namespace {

using ::testing::ElementsAre;

// Notes when the picture would be drawn, so that drawing shows up in the same log as the
// listeners. The log is borrowed and must outlive the platform.
class PresentRecordingPlatform : public HeadlessPlatform {
public:
    explicit PresentRecordingPlatform(std::vector<std::string>& log) : log_(log) {}
    Redrawn present(Stage&) override {
        log_.push_back("present");
        return {};
    }

private:
    std::vector<std::string>& log_;
};

std::string at(const char* what, double ms) {
    std::ostringstream s;
    s << what << " at " << ms;
    return s.str();
}

// The order of one frame is the contract everything above the runtime relies on: input first,
// then timers by due time (each seeing its own due time), tweens, enter-frame, timelines, and
// the picture last.
TEST(RuntimeFrame, RunsInputTimersTweensEnterFrameTimelinesThenPresent) {
    std::vector<std::string> log;
    // The platform refers to the log and the runtime to the platform, so they are declared in this
    // order and destroyed the other way round.
    PresentRecordingPlatform platform(log);
    Runtime runtime(platform, 480, 854, 30);
    auto clip = std::make_shared<Clip>();
    runtime.stage().addChild(clip);

    Listener onKey([&](Event&) { log.push_back("input"); });
    runtime.stage().addEventListener(KeyboardEvent::KEY_DOWN, onKey);
    // Started in the opposite order of their due times.
    Timer later(runtime.timers(), 20, 1);
    Timer sooner(runtime.timers(), 10, 1);
    Listener onLater([&](Event&) { log.push_back(at("timer", runtime.clock().nowMs())); });
    Listener onSooner([&](Event&) { log.push_back(at("timer", runtime.clock().nowMs())); });
    later.addEventListener(Timer::TIMER, onLater);
    sooner.addEventListener(Timer::TIMER, onSooner);
    later.start();
    sooner.start();
    // The property's setup logs nothing; only the function it returns does, once for each value
    // the tween writes.
    runtime.tweens().registerProperty("probe", [&](EventDispatcher&, double) -> PropertyApplier {
        return [&](double) { log.push_back("tween"); };
    });
    runtime.tweens().addTween(clip, {{"probe", 1}}, TweenOptions{.time = 1, .transition = "linear"});
    Listener onEnterFrame([&](Event&) { log.push_back("enterFrame"); });
    clip->addEventListener(Event::ENTER_FRAME, onEnterFrame);
    clip->addFrameScript(1, [&] { log.push_back("timeline"); });

    platform.injectInput({InputEvent::Kind::KeyDown, {}, KeyboardEvent::BACK});
    // One frame at 30 fps is about 33.3 ms, so both timers are due, and each must still read its
    // own 10 or 20 ms from the clock.
    platform.waitForNextFrame(30, -1);
    runtime.runFrame();

    EXPECT_THAT(log, ElementsAre("input", "timer at 10", "timer at 20", "tween", "enterFrame", "timeline", "present"));
}

// The game's objects are taken off the stage while their runtime is still the current one:
// what ends on the way (a scene letting go of a stage listener) may reach the stage and clock.
TEST(RuntimeLifetime, TheDisplayTreeLeavesWhileTheRuntimeIsStillCurrent) {
    // Records the time from its destructor, where Runtime::current() still has to work; the double
    // it points to must outlive it.
    struct ReachesTheRuntime : Clip {
        double* seenAt;
        explicit ReachesTheRuntime(double* at) : seenAt(at) {}
        ~ReachesTheRuntime() override { *seenAt = Runtime::current().clock().nowMs(); }
    };
    double seenAt = -1;
    HeadlessPlatform platform;
    {
        Runtime runtime(platform, 480, 854, 30);
        // No other pointer to the clip is kept, so it dies when the stage lets go of it.
        runtime.stage().addChild(std::make_shared<ReachesTheRuntime>(&seenAt));
        platform.waitForNextFrame(30, -1);
        runtime.runFrame();
    }
    // It began at -1, and the frame took the clock to about 33.3 ms, so a positive value shows
    // that the destructor ran and read the clock.
    EXPECT_GT(seenAt, 0);
    EXPECT_FALSE(Runtime::exists());
}

TEST(HeadlessPlatform, AdvancesOneFrameTimeOrOnlyUpToASoonerWakeTime) {
    struct Case { double fps, wakeAtMs, expectedMs; const char* why; };
    // A wake time of -1 means none. Otherwise the earlier of 1000 / fps and the wake time wins: at
    // 0.01 fps the frame is 100000 ms, cut to 2500.
    const Case cases[] = {
        {30, -1, 1000.0 / 30, "one frame at 30 fps"},
        {0.01, -1, 100000, "the background rate: 100 s a frame"},
        {0.01, 2500, 2500, "a sooner wake time ends the background frame early"},
        {30, 5000, 1000.0 / 30, "a later wake time changes nothing"},
    };
    for (const auto& c : cases) {
        HeadlessPlatform platform;
        platform.waitForNextFrame(c.fps, c.wakeAtMs);
        EXPECT_DOUBLE_EQ(platform.clock().nowMs(), c.expectedMs) << c.why;
    }
}

TEST(HeadlessPlatform, ThirtyFramesAtThirtyFpsAreOneSecond) {
    HeadlessPlatform platform;
    for (int i = 0; i < 30; ++i) platform.waitForNextFrame(30, -1);
    // 1000 / 30 has no exact binary form, so thirty steps may miss 1000 by rounding.
    EXPECT_NEAR(platform.clock().nowMs(), 1000, 1e-9);
}

TEST(HeadlessPlatform, HandsOverInjectedInputOnceInOrder) {
    HeadlessPlatform platform;
    platform.injectInput({InputEvent::Kind::PointerPress, {1, 2}});
    platform.injectInput({InputEvent::Kind::PointerRelease, {3, 4}});
    const auto first = platform.takeInput();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, InputEvent::Kind::PointerPress);
    EXPECT_EQ(first[1].point, (Point{3, 4}));
    EXPECT_TRUE(platform.takeInput().empty());
}

TEST(HeadlessPlatform, TemporaryDataDirIsMadeOnUseAndRemovedAfterwards) {
    std::string dir;
    {
        HeadlessPlatform platform;
        dir = platform.userDataDir();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        // A second call gives the same directory rather than a new one; it is gone once the
        // platform is destroyed at the end of the block.
        EXPECT_EQ(platform.userDataDir(), dir);
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
}  // namespace rt
