#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/time/Clock.h"
#include "runtime/time/Timer.h"

namespace rt {
namespace {

// Drives the queue the way a frame does: the platform moves the clock to the frame's time
// first, then the due timers fire.
class TimerQueueTest : public ::testing::Test {
protected:
    void runTo(double ms) {
        clock.setNow(ms);
        queue.fireDue(ms);
    }
    void runFrames(int frames, double frameMs) {
        for (int i = 0; i < frames; ++i) runTo(clock.nowMs() + frameMs);
    }
    // Records "<label> <type>@<clock>" for every event of the timer.
    void record(Timer& timer, const std::string& label) {
        for (const char* type : {Timer::TIMER, Timer::TIMER_COMPLETE})
            timer.addEventListener(type, Listener([this, label](Event& e) {
                log.push_back(label + " " + e.type() + "@" + std::to_string(static_cast<long>(clock.nowMs())));
            }));
    }
    void onTick(Timer& timer, std::function<void()> f) {
        timer.addEventListener(Timer::TIMER, Listener([f = std::move(f)](Event&) { f(); }));
    }

    ManualClock clock{0};
    TimerQueue queue{clock};
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TimerQueueTest, OneShotFiresOnceAtItsDelayThenCompletes) {
    Timer once(queue, 100, 1);
    record(once, "t");
    once.start();
    runTo(99);
    EXPECT_TRUE(log.empty());
    runTo(133);
    runTo(1000);
    EXPECT_EQ(log, (Log{"t timer@100", "t timerComplete@100"}));
    EXPECT_FALSE(once.running());
    EXPECT_EQ(once.currentCount(), 1);
    EXPECT_LT(queue.nextDueMs(), 0);
}

TEST_F(TimerQueueTest, RepeatingTimerRunsUntilStopped) {
    Timer every(queue, 100);
    record(every, "t");
    every.start();
    runFrames(11, 1000.0 / 30);  // 366 ms
    EXPECT_EQ(log, (Log{"t timer@100", "t timer@200", "t timer@300"}));
    every.stop();
    runTo(5000);
    EXPECT_EQ(every.currentCount(), 3);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TimerQueueTest, StartingARunningTimerKeepsItsSchedule) {
    Timer every(queue, 100);
    record(every, "t");
    every.start();
    runTo(60);
    every.start();
    runTo(100);
    EXPECT_EQ(log, (Log{"t timer@100"}));
}

TEST_F(TimerQueueTest, RepeatCountTicksThenCompletesOnce) {
    Timer three(queue, 50, 3);
    record(three, "t");
    three.start();
    runTo(1000);  // one long frame catches up every occurrence
    EXPECT_EQ(log, (Log{"t timer@50", "t timer@100", "t timer@150", "t timerComplete@150"}));
    EXPECT_FALSE(three.running());
}

// Several timers due in one frame fire by due time, not by start order, and each handler reads
// its own due time from the clock; ties go to the timer started first.
TEST_F(TimerQueueTest, FiresInDueTimeOrderWithTheClockAtEachDueTime) {
    Timer slow(queue, 300, 1), fast(queue, 100, 2), sameAsFast(queue, 100, 1), late(queue, 120, 1);
    record(slow, "slow");
    record(fast, "fast");
    record(sameAsFast, "tie");
    record(late, "late");
    slow.start();
    fast.start();
    sameAsFast.start();
    runTo(40);
    late.start();  // due at 160
    runTo(1000);
    EXPECT_EQ(log, (Log{"fast timer@100", "tie timer@100", "tie timerComplete@100", "late timer@160",
                        "late timerComplete@160", "fast timer@200", "fast timerComplete@200", "slow timer@300",
                        "slow timerComplete@300"}));
    EXPECT_EQ(clock.nowMs(), 1000);
}

TEST_F(TimerQueueTest, StopInsideHandlerEndsTheTimerWithoutCompletion) {
    Timer timer(queue, 100, 5);
    record(timer, "t");
    onTick(timer, [&] {
        if (timer.currentCount() == 2) timer.stop();
    });
    timer.start();
    runTo(1000);
    EXPECT_EQ(log, (Log{"t timer@100", "t timer@200"}));
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 2);
}

// A reset on the last tick takes the count back to 0: the timer did not complete.
TEST_F(TimerQueueTest, ResetInsideLastTickCancelsCompletion) {
    Timer timer(queue, 100, 2);
    record(timer, "t");
    onTick(timer, [&] {
        if (timer.currentCount() == 2) timer.reset();
    });
    timer.start();
    runTo(1000);
    EXPECT_EQ(log, (Log{"t timer@100", "t timer@200"}));
    EXPECT_EQ(timer.currentCount(), 0);
    EXPECT_FALSE(timer.running());
}

TEST_F(TimerQueueTest, ResetAndStartInsideHandlerRestartsFromTheHandlersDueTime) {
    Timer timer(queue, 100, 2);
    record(timer, "t");
    bool restarted = false;
    onTick(timer, [&] {
        if (timer.currentCount() == 2 && !restarted) {
            restarted = true;
            timer.reset();
            timer.start();
        }
    });
    timer.start();
    runTo(1000);
    EXPECT_EQ(log, (Log{"t timer@100", "t timer@200", "t timer@300", "t timer@400", "t timerComplete@400"}));
}

// The new timer counts from the due time its creator fired at, not from the frame's time.
TEST_F(TimerQueueTest, TimerStartedInsideHandlerCountsFromThatHandlersDueTime) {
    Timer first(queue, 100, 1), second(queue, 50, 1);
    record(second, "second");
    onTick(first, [&] { second.start(); });
    first.start();
    runTo(130);
    EXPECT_TRUE(log.empty());
    runTo(150);
    EXPECT_EQ(log, (Log{"second timer@150", "second timerComplete@150"}));
}

TEST_F(TimerQueueTest, TimerStoppedByAnEarlierHandlerInTheSameFrameDoesNotFire) {
    Timer first(queue, 100, 1), second(queue, 150, 1);
    record(second, "second");
    onTick(first, [&] { second.stop(); });
    first.start();
    second.start();
    runTo(1000);
    EXPECT_TRUE(log.empty());
}

// Game code may hold a timer alone and drop it from its own handler.
TEST_F(TimerQueueTest, TimerDestroyedByItsOwnLastTickIsSafe) {
    auto timer = std::make_unique<Timer>(queue, 100, 1);
    Timer other(queue, 100, 1);
    record(other, "other");
    onTick(*timer, [&] { timer.reset(); });
    timer->start();
    other.start();
    runTo(1000);
    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(log, (Log{"other timer@100", "other timerComplete@100"}));
}

// Ten minutes at 30 frames a second: frame times rarely land on the period, yet every tick is
// on its exact multiple and none is lost or gained. (Frame times come from the frame number, so
// the test's own sum of 1000/30 cannot drift.)
TEST_F(TimerQueueTest, NoDriftOverManyPeriods) {
    Timer timer(queue, 100);
    std::vector<double> seen;
    onTick(timer, [&] { seen.push_back(clock.nowMs()); });
    timer.start();
    for (int frame = 1; frame <= 30 * 600; ++frame) runTo(frame * 1000.0 / 30);
    ASSERT_EQ(seen.size(), 6000u);
    for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], 100.0 * static_cast<double>(i + 1)) << "tick " << i;
}

TEST_F(TimerQueueTest, NextDueIsTheNearestTimerFromNow) {
    Timer a(queue, 300), b(queue, 120);
    EXPECT_LT(queue.nextDueMs(), 0);
    a.start();
    b.start();
    runTo(100);
    EXPECT_DOUBLE_EQ(queue.nextDueMs(), 20);
    b.stop();
    EXPECT_DOUBLE_EQ(queue.nextDueMs(), 200);
}

}  // namespace
}  // namespace rt
