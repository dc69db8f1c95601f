/*
 * Plays a press, one move and a release into a gesture process and compares the calls it made, in
 * order, with an expected journal. The fixture leaves the set-up to each test: target and valid
 * directions come first, then attach, and one test leaves out the directions, another the target.
 */
#include <gtest/gtest.h>

#include "../../veskapplib/process/GestureRecorder.h"
#include "vesktoolbox/process/ProcessManager.h"
#include "wq/scroll/TouchMovieProcess2.h"

using testsupport::GestureRecorder;
using testsupport::PointerDriver;
using Journal = std::vector<std::string>;

namespace {

using Recorder = GestureRecorder<wq::TouchMovieProcess2>;

// Set up after construction, as its users do: the target first, the axes maybe never.
class LateSetUpGesture : public ::testing::Test {
protected:
    void attach() { manager.attach(touch); }
    // A drag from (100, 400) through one point, released at a second.
    void drag(double x1, double y1, double x2, double y2) {
        pointer.press(100, 400);
        manager.updateProcesses(0);
        pointer.move(x1, y1);
        manager.updateProcesses(0);
        pointer.release(x2, y2);
        manager.updateProcesses(0);
    }

    std::shared_ptr<rt::Container> target = std::make_shared<rt::Container>();
    // Built from target, so it has to stay declared after it: members are initialised in the order
    // of declaration.
    PointerDriver pointer{*target};
    vesk::ProcessManager manager;
    std::shared_ptr<Recorder> touch = std::make_shared<Recorder>();
};

}  // namespace

TEST_F(LateSetUpGesture, BeforeSetValidDirEveryDragAndFlingKeepsOnlyItsDecidedAxis) {
    touch->setEventListener(target.get());
    attach();
    drag(130, 412, 160, 424);
    // The first move is 30 across and 12 down, so the drag is horizontal and the 12 is dropped
    // from the calls, the closing stop included, which is two thirds of the drag.
    EXPECT_EQ(touch->journal, (Journal{"press", "startDrag(30,0)", "drag(30,0)", "end", "stop(20,0)"}));
    touch->journal.clear();
    drag(112, 430, 124, 460);
    EXPECT_EQ(touch->journal, (Journal{"press", "startDrag(0,30)", "drag(0,30)", "end", "stop(0,20)"}));
}

TEST_F(LateSetUpGesture, SetValidDirGivesTheSameRulesAsTheFrameworkGesture) {
    touch->setEventListener(target.get());
    touch->setValidDir(true, false);
    attach();
    drag(112, 430, 124, 460);
    EXPECT_EQ(touch->journal, (Journal{"press", "startDrag(12,30)", "drag(12,30)", "end", "stop(8,20)"}))
        << "a vertical gesture on a horizontal-only widget keeps its horizontal part";
}

TEST_F(LateSetUpGesture, WithoutATargetNothingIsHeard) {
    touch->setValidDir();
    attach();
    drag(130, 400, 160, 400);
    EXPECT_TRUE(touch->journal.empty());
}
