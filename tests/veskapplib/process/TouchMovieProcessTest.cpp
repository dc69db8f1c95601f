/*
 * Checks how a touch process turns pointer positions into gestures, without frames or a scene.
 * Pointer events are sent straight to a container, and a manager is updated by hand; the recorder
 * writes down each hook with the movement or speed it sees. Events between updates only change
 * what the next update finds: one update takes the press, a later one decides the direction once
 * the finger is 10 units away, and the release ends the drag with a speed averaged over recent
 * samples. The classifier that decides the axis is also tested alone.
 */
#include <gtest/gtest.h>

#include "GestureRecorder.h"
#include "veskapplib/process/TouchMovieProcess.h"
#include "vesktoolbox/process/ProcessManager.h"

using namespace vesk;
using testsupport::GestureRecorder;
using testsupport::PointerDriver;
using Journal = std::vector<std::string>;

namespace {

using Recorder = GestureRecorder<TouchMovieProcess>;
constexpr int X = TouchMovieProcess::DIR_X;
constexpr int Y = TouchMovieProcess::DIR_Y;

// A touch process listening on a plain container, updated by hand.
class TouchGesture : public ::testing::Test {
protected:
    // Replaces the previous process. Without the detach, the old one would go on hearing the same
    // target. The returned reference stays good until the next call, when the fixture lets go of
    // the object.
    Recorder& attachTouch(bool dirX = true, bool dirY = true) {
        if (touch) manager.detach(touch.get());
        touch = std::make_shared<Recorder>(target.get(), dirX, dirY);
        manager.attach(touch);
        return *touch;
    }
    void update(int n = 1) {
        // The elapsed time passed is 0: these gestures are measured per update, not per
        // millisecond.
        for (int i = 0; i < n; ++i) manager.updateProcesses(0);
    }
    // Press, one update, then one move and one update per position.
    void dragThrough(double x0, double y0, std::initializer_list<std::pair<double, double>> points) {
        // The update straight after the press uses up the one that cannot decide a direction, so
        // the first point can already start the drag.
        pointer.press(x0, y0);
        update();
        for (auto [x, y] : points) {
            pointer.move(x, y);
            update();
        }
    }
    // A release is acted on by the update that follows it, so the end hooks appear only after
    // that.
    void releaseAt(double x, double y) {
        pointer.release(x, y);
        update();
    }

    // Declared first so that it is destroyed last: the pointer driver refers to it and the touch
    // process listens on it.
    std::shared_ptr<rt::Container> target = std::make_shared<rt::Container>();
    PointerDriver pointer{*target};
    ProcessManager manager;
    std::shared_ptr<Recorder> touch;
};

}  // namespace

TEST(GestureClassifier, DecidesAxisByAngleFromTheDownwardVertical) {
    // An expected -1 means undecided. The angle is measured from straight down, so (6, 8) gives
    // atan(6/8), about 36.9 degrees, and (8, 6) about 53.1.
    struct Case { double dx, dy; int expected; const char* why; };
    const Case cases[] = {
        {  0,   9.9, -1, "shorter than 10 units stays undecided" },
        {  6,   7.9, -1, "the length counts, not one component (9.92)" },
        {  0,  10,   Y,  "exactly 10 decides" },
        {  6,   8,   Y,  "length 10 at 36.9 degrees" },
        {  8,   6,   X,  "length 10 at 53.1 degrees" },
        { 10,  10,   Y,  "45 degrees is vertical" },
        { 10, -10,   Y,  "135 degrees is vertical" },
        {-10, -10,   Y,  "-135 degrees is vertical" },
        { 10,   0,   X,  "90 degrees is horizontal" },
        {-10,   0,   X,  "-90 degrees is horizontal" },
        {  0, -10,   Y,  "upwards is vertical" },
    };
    for (const auto& c : cases) EXPECT_EQ(TouchMovieProcess::classify(c.dx, c.dy), c.expected) << c.why;
}

// The horizontal cones are (50, 130] and (-130, -50]: the edges fall differently on either side.
TEST(GestureClassifier, ConeEdgesAreOpenTowardsTheDownwardVertical) {
    // These cases give the angle directly, so the 10 unit minimum plays no part. Mirrored edges
    // differ: 50 is vertical but -50 is horizontal, and 130 is horizontal but -130 is vertical.
    struct Case { double theta; int expected; const char* why; };
    const Case cases[] = {
        {   45,     Y, "the diagonal is vertical" },
        {   50,     Y, "50 is still vertical" },
        {   50.001, X, "just past 50 is horizontal" },
        {  130,     X, "130 is horizontal" },
        {  130.001, Y, "just past 130 is vertical" },
        {  -50,     X, "-50 is horizontal" },
        {  -49.999, Y, "just inside -50 is vertical" },
        { -130,     Y, "-130 is vertical" },
        { -129.999, X, "just inside -130 is horizontal" },
        {  180,     Y, "straight up" },
    };
    for (const auto& c : cases) EXPECT_EQ(TouchMovieProcess::classifyAngle(c.theta), c.expected) << c.why;
}

TEST_F(TouchGesture, PressAndReleaseBetweenTwoUpdatesIsATap) {
    auto& t = attachTouch();
    pointer.press(100, 400);
    pointer.release(100, 400);
    // A single update sees both the press and the release. No drag was started, so there is no
    // stop entry and no speed.
    update();
    EXPECT_EQ(t.journal, (Journal{"press", "end"}));
    EXPECT_EQ(t.speedX(), 0);
    EXPECT_EQ(t.speedY(), 0);
}

TEST_F(TouchGesture, APressMovedLessThanTenUnitsNeverDrags) {
    struct Case { double dx, dy; Journal expected; };
    const Case cases[] = {
        {0, 0, {"press", "end"}},
        {6, 7.9, {"press", "end"}},
        {6, 8, {"press", "startDrag(6,8)", "drag(6,8)", "drag(0,0)", "end", "stop(0,0)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.dx << ", " << c.dy);
        auto& t = attachTouch();
        // The same point is given twice: the first update may start the drag, and the second shows
        // that a resting finger adds a movement of zero rather than the offset again.
        dragThrough(100, 400, {{100 + c.dx, 400 + c.dy}, {100 + c.dx, 400 + c.dy}});
        releaseAt(100 + c.dx, 400 + c.dy);
        // In the (6, 8) case the last three intervals average (2, 2.67), a length of about 3.3.
        // That is below 10, so the drag stops with no speed.
        EXPECT_EQ(t.journal, c.expected);
    }
}

// The update that starts the press counts as the first; the earliest decision is on the second,
// which starts the drag and moves it by the whole offset since the press in the same update.
TEST_F(TouchGesture, TheDecidingUpdateCatchesUpWithTheWholeOffset) {
    auto& t = attachTouch();
    pointer.press(100, 400);
    pointer.move(120, 400);
    pointer.move(130, 401);
    update();
    EXPECT_EQ(t.journal, (Journal{"press"})) << "nothing moves on the first update, however far";
    pointer.move(140, 402);
    update();
    pointer.move(145, 404);
    update();
    // The 40 is measured from the press at 100, not from the last position seen, and the next
    // entry is the plain step from 140 to 145. The small vertical part stays because both axes are
    // enabled.
    EXPECT_EQ(t.journal, (Journal{"press", "startDrag(40,2)", "drag(40,2)", "drag(5,2)"}));
}

TEST_F(TouchGesture, MovementAcrossTheDecidedAxisIsDroppedOnlyWhenThatAxisIsDisabled) {
    // One rule explains the table: movement across the decided axis is kept if that other axis is
    // enabled and dropped if it is not. Whether the decided axis itself is enabled makes no
    // difference, so a vertical gesture on a horizontal widget still reports (5, 30).
    struct Case { bool dirX, dirY; double dx, dy; std::string expected; const char* why; };
    const Case cases[] = {
        {true, true, 30, 5, "startDrag(30,5)", "both axes enabled"},
        {true, false, 30, 5, "startDrag(30,0)", "horizontal gesture, horizontal widget"},
        {true, false, 5, 30, "startDrag(5,30)", "vertical gesture on a horizontal widget keeps both"},
        {false, true, 5, 30, "startDrag(0,30)", "vertical gesture, vertical widget"},
        {false, true, 30, 5, "startDrag(30,5)", "horizontal gesture on a vertical widget keeps both"},
        {false, false, 30, 5, "startDrag(30,0)", "no axis enabled: along the decided one"},
        {false, false, 5, 30, "startDrag(0,30)", "no axis enabled: along the decided one"},
    };
    for (const auto& c : cases) {
        auto& t = attachTouch(c.dirX, c.dirY);
        dragThrough(100, 400, {{100 + c.dx, 400 + c.dy}});
        // Press, start and first drag. The start entry is the one compared, and the size check
        // guards the index.
        ASSERT_EQ(t.journal.size(), 3u) << c.why;
        EXPECT_EQ(t.journal[1], c.expected) << c.why;
    }
}

// Released on the deciding update: the drag starts and stops in one update, so the catch-up
// offset is never applied; a three-sample drag averages its two intervals.
TEST_F(TouchGesture, ADragReleasedOnItsDecidingUpdateOnlyGetsItsReleaseSpeed) {
    auto& t = attachTouch();
    pointer.press(100, 400);
    update();
    releaseAt(130, 400);
    // The samples are 100, 100 and 130, so the speed is (130 - 100) / 2 = 15. The start entry
    // shows the offset of 30, but there is no drag entry to apply it.
    EXPECT_EQ(t.journal, (Journal{"press", "startDrag(30,0)", "end", "stop(15,0)"}));
}

TEST_F(TouchGesture, ReleaseSpeedIsTheMeanOfTheLastThreeIntervalsAndAtLeastTenLong) {
    // The axis for the speed is judged from the fling, not from the drag before it. All these
    // drags run horizontally, yet a release at (138, 424) gives (18, 24) / 3 = (6, 8), which is a
    // vertical direction and so keeps both parts. At (150, 412) the mean is (10, 4), which is
    // horizontal, so the 4 is dropped where the vertical axis is disabled.
    struct Case { bool dirY; double x, y, vx, vy; const char* why; };
    // Samples: 100 (press), 100, 120, 130, 140, then x on release; the speed is (x - 120) / 3.
    const Case cases[] = {
        {true, 149.7, 400, 0, 0, "a mean of 9.9 units per update leaves no speed"},
        {true, 150, 400, 10, 0, "a mean of exactly 10 leaves its full speed"},
        {true, 90, 400, -10, 0, "the same leftwards"},
        {true, 138, 424, 6, 8, "the length of the vector counts, not one axis"},
        {false, 150, 412, 10, 0, "a horizontal fling on a horizontal widget loses its vertical speed"},
        {false, 138, 424, 6, 8, "a vertical fling on a horizontal widget keeps both"},
    };
    for (const auto& c : cases) {
        auto& t = attachTouch(true, c.dirY);
        // Three moves put enough samples behind the release that the press position no longer
        // counts in the mean.
        dragThrough(100, 400, {{120, 400}, {130, 400}, {140, 400}});
        releaseAt(c.x, c.y);
        EXPECT_DOUBLE_EQ(t.speedX(), c.vx) << c.why;
        EXPECT_DOUBLE_EQ(t.speedY(), c.vy) << c.why;
    }
}

// Only a drag's release empties the samples: a tap's samples count in the next short drag.
TEST_F(TouchGesture, ATapsSamplesStayAheadOfTheNextDrag) {
    auto& t = attachTouch();
    pointer.press(100, 400);
    pointer.release(100, 400);
    // This update ends the tap without a drag, so its two samples stay in the list.
    update();
    pointer.press(200, 400);
    pointer.move(230, 400);
    update();
    releaseAt(260, 400);
    // Samples 100, 100 (the tap), 200, 230, 260: (260 - 100) / 3 rather than (260 - 200) / 2.
    EXPECT_DOUBLE_EQ(t.speedX(), 160.0 / 3);
}

TEST_F(TouchGesture, RollingOutOfTheTargetEndsTheDragThereWithASpeed) {
    auto& t = attachTouch();
    dragThrough(100, 400, {{120, 400}, {140, 400}});
    pointer.rollOut(170, 400);
    // The roll-out position counts as the last sample: 100, 120, 140, 170 give (170 - 100) / 3,
    // which the recorder's %g prints as 23.3333.
    update();
    EXPECT_EQ(t.journal,
              (Journal{"press", "startDrag(20,0)", "drag(20,0)", "drag(20,0)", "end", "stop(23.3333,0)"}));
    pointer.move(200, 400);
    // Two updates, because a gesture wrongly started by the move could not show a drag on the
    // first.
    update(2);
    EXPECT_EQ(t.journal.size(), 6u) << "moves after the roll-out start nothing";
}

// A second finger: a new press point and an undecided direction, still dragging; zero movement
// until the direction is decided again, then the whole offset from the new point.
TEST_F(TouchGesture, ASecondPressReAnchorsTheDragInProgress) {
    auto& t = attachTouch();
    dragThrough(100, 400, {{130, 400}});
    pointer.press(300, 400);
    pointer.move(320, 400);
    update();
    EXPECT_EQ(t.journal.back(), "drag(0,0)") << "the first update after the new press decides nothing";
    // No new move is needed: this update decides the direction and applies the 20 units from 300
    // to 320 that the one before held back.
    update();
    pointer.move(330, 400);
    update();
    // The second press adds neither a press nor a startDrag entry, since the drag never ended.
    EXPECT_EQ(t.journal, (Journal{"press", "startDrag(30,0)", "drag(30,0)", "drag(0,0)", "drag(20,0)", "drag(10,0)"}));
}

TEST_F(TouchGesture, TheTargetIsHeardOnlyWhileTheProcessIsAttachedAndRunning) {
    auto& t = attachTouch();
    touch->setPaused(true);
    // Sent while paused, so it is not heard at all; resuming does not bring it back.
    pointer.press(100, 400);
    touch->setPaused(false);
    update(2);
    manager.detach(touch.get());
    // The same while detached: attaching again starts listening afresh.
    pointer.press(100, 400);
    manager.attach(touch);
    update(2);
    EXPECT_TRUE(t.journal.empty());
    // Shows that the silence above came from the pause and the detach, and that the process hears
    // its target again once reattached.
    pointer.press(100, 400);
    update();
    EXPECT_EQ(t.journal, (Journal{"press"}));
}

TEST_F(TouchGesture, TouchDataClearDropsTheGestureInProgress) {
    auto& t = attachTouch(true, false);
    dragThrough(100, 400, {{130, 400}});
    touch->touchDataClear();
    pointer.move(160, 400);
    update();
    // The cleared gesture gives neither an end nor a stop entry. Code that waits for those hooks
    // gets no call after a clear.
    releaseAt(190, 400);
    EXPECT_EQ(t.journal, (Journal{"press", "startDrag(30,0)", "drag(30,0)"}));
    dragThrough(100, 400, {{130, 405}});
    // The offset is (30, 5), and the 5 is still dropped, so the vertical axis is still disabled
    // after the clear.
    EXPECT_EQ(t.journal.back(), "drag(30,0)") << "the axes survive the reset";
}
