/*
 * Drives clips built from a small JSON library through their timelines, by single advances and by
 * jumps, and checks the frame, children and positions after each. An advance runs the actions of
 * the starting frame if they have not run yet, moves one frame on, then runs the actions of the
 * frame it reaches. A jump runs its target's actions at once. Asset actions come before scripts
 * added by code, and a goto among them leaves the frame before its script can run.
 */
#include <gtest/gtest.h>

#include "runtime/assets/Library.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// A shopkeeper-like clip: an idle loop between labels, a stop at its end, a child that exists
// only on some frames, and a child that slides between keyframes.
const char* kLibrary = R"({
  "frameRate": 30,
  "symbols": {
    "Dot": {"type": "shape", "parts": [{"rect": [0, 0, 10, 10], "color": "#FF0000"}]},
    "Idle": {
      "type": "clip",
      "frames": 10,
      "labels": {"normal": 3, "tail": 8},
      "actions": {"6": [{"gotoAndPlay": "normal"}], "10": ["stop"]},
      "layers": [
        {"name": "slider", "keyframes": [
          {"frame": 1, "symbol": "Dot", "name": "slider", "x": 0, "tween": true},
          {"frame": 5, "x": 100},
          {"frame": 9, "x": 100, "y": 50}
        ]},
        {"name": "blink", "keyframes": [
          {"frame": 1, "empty": true},
          {"frame": 4, "symbol": "Dot", "name": "eye", "y": 20},
          {"frame": 5, "empty": true}
        ]}
      ]
    },
    "Eased": {
      "type": "clip",
      "layers": [{"keyframes": [
        {"frame": 1, "symbol": "Dot", "name": "d", "x": 0, "tween": true, "ease": "easeOutQuad"},
        {"frame": 3, "x": 100}
      ]}]
    }
  }
})";

class ClipTest : public ::testing::Test {
protected:
    // A fresh fixture object is made for each test, so each one loads its own library.
    std::shared_ptr<Library> lib = Library::loadFromText(kLibrary, ".", "test.json");
    std::shared_ptr<Clip> make(const std::string& name) { return lib->createAs<Clip>(name); }
};

}  // namespace

TEST_F(ClipTest, FramesCountFromOneAndLabelsNameFrames) {
    auto c = make("Idle");
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_EQ(c->totalFrames(), 10);
    EXPECT_EQ(c->frameOfLabel("normal"), 3);
    // 0 can stand for an unknown label because frames count from 1. Jumping to such a label throws
    // instead.
    EXPECT_EQ(c->frameOfLabel("none"), 0);
    // Frame 1 lies before the first label, which is on frame 3.
    EXPECT_EQ(c->currentLabel(), "");
    c->gotoAndStop("tail");
    EXPECT_EQ(c->currentFrame(), 8);
    EXPECT_EQ(c->currentLabel(), "tail");
    c->gotoAndStop(4);
    EXPECT_EQ(c->currentLabel(), "normal") << "the nearest label at or before the frame";
    c->gotoAndStop(99);
    EXPECT_EQ(c->currentFrame(), 10) << "frames are clamped";
    EXPECT_THROW(c->gotoAndPlay("none"), std::invalid_argument);
}

TEST_F(ClipTest, PlayingLoopsThroughTheGotoActionAndStopsAtTheStopAction) {
    auto c = make("Idle");
    std::vector<int> seen;
    // Frame 6 is not among the frames seen: the advance from 5 reaches it, and its goto moves on
    // to 3 within the same call.
    for (int i = 0; i < 8; ++i) {
        c->advanceTimeline();
        seen.push_back(c->currentFrame());
    }
    // The first advance runs frame 1's actions and moves on; frame 6 sends it back to "normal".
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 3, 4, 5, 3}));
    // Starting at 9 gets past the goto on frame 6, which would otherwise keep the clip from
    // reaching the stop on frame 10.
    c->gotoAndPlay(9);
    c->advanceTimeline();
    EXPECT_EQ(c->currentFrame(), 10);
    EXPECT_FALSE(c->isPlaying());
    c->advanceTimeline();
    EXPECT_EQ(c->currentFrame(), 10);
}

TEST_F(ClipTest, ChildrenExistOnTheirFramesAndKeepTheirIdentity) {
    auto c = make("Idle");
    EXPECT_EQ(c->getChildByName("eye"), nullptr);
    // The eye has a keyframe on 4 and an empty one on 5, so frame 4 is the only one that shows it.
    c->gotoAndStop(4);
    auto eye = c->getChildByName("eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->symbolName(), "Dot");
    EXPECT_DOUBLE_EQ(eye->y(), 20);
    EXPECT_EQ(c->getChildIndex(eye.get()), 1) << "the upper layer's child is drawn above the lower one's";
    c->gotoAndStop(5);
    EXPECT_EQ(c->getChildByName("eye"), nullptr);
    c->gotoAndStop(4);
    EXPECT_EQ(c->getChildByName("eye"), eye) << "the same object comes back, so code may hold it";
}

TEST_F(ClipTest, KeyframedMotionInterpolatesAndEases) {
    auto c = make("Idle");
    // Fetched once and read after every jump, which works because the timeline moves this same
    // object.
    auto slider = c->getChildByName("slider");
    struct Case { int frame; double x, y; };
    // From frame 1 to 5 is four steps over 100, so frame 2 is at 25 and frame 3 at 50. The
    // keyframe on 5 has no tween, so frame 7 holds y at 0 and the change to 50 comes only on frame
    // 9.
    const Case cases[] = {{1, 0, 0}, {2, 25, 0}, {3, 50, 0}, {5, 100, 0}, {7, 100, 0}, {9, 100, 50}};
    for (const auto& k : cases) {
        c->gotoAndStop(k.frame);
        EXPECT_DOUBLE_EQ(slider->x(), k.x) << "frame " << k.frame;
        EXPECT_DOUBLE_EQ(slider->y(), k.y) << "frame " << k.frame;
    }
    auto e = make("Eased");
    e->gotoAndStop(2);
    // Frame 2 is half way from 1 to 3, and 1 - (1 - 0.5)² = 0.75 of 100 gives 75.
    EXPECT_DOUBLE_EQ(e->getChildByName("d")->x(), 75) << "easeOutQuad at half way is 0.75";
}

TEST_F(ClipTest, TimelineLeavesAChildMovedByCodeUntilItMovesItAgain) {
    auto c = make("Idle");
    c->gotoAndStop(5);
    auto slider = c->getChildByName("slider");
    slider->setX(300);
    c->gotoAndStop(7);  // no keyframe change: frames 5..8 hold x = 100
    EXPECT_DOUBLE_EQ(slider->x(), 300);
    // Frame 9 has a keyframe of its own, so the timeline places the child again and the 300 set by
    // code is lost.
    c->gotoAndStop(9);
    EXPECT_DOUBLE_EQ(slider->x(), 100);
}

TEST_F(ClipTest, FrameScriptsRunOnArrivalAfterTheAssetActions) {
    auto c = make("Idle");
    std::vector<std::string> log;
    // The scripts capture by reference. A copy of the shared pointer c, held in a script that c
    // stores, would make the clip keep itself alive.
    c->addFrameScript(1, [&] { log.push_back("f1"); });
    c->addFrameScript(3, [&] { log.push_back("f3"); });
    c->addFrameScript(6, [&] { log.push_back("f6-never: the goto leaves first"); });
    // Shows the order on one frame: the asset's stop has already run when the script looks, so
    // playing is 0 even after gotoAndPlay.
    c->addFrameScript(10, [&] { log.push_back("f10 playing=" + std::to_string(c->isPlaying())); });
    // Five advances reach frames 2, 3, 4, 5 and 3 again, so f3 is logged twice. f1 comes from the
    // first advance, before the clip moves.
    for (int i = 0; i < 5; ++i) c->advanceTimeline();
    EXPECT_EQ(log, (std::vector<std::string>{"f1", "f3", "f3"}));
    log.clear();
    c->gotoAndPlay(10);
    EXPECT_EQ(log, (std::vector<std::string>{"f10 playing=0"})) << "a goto runs the target frame's actions at once";
}

TEST_F(ClipTest, AFrameScriptThatStopsTheClipOnItsFirstFrameKeepsItThere) {
    auto c = make("Idle");
    // The script runs inside the first advance, before the move to frame 2, so its stop must
    // cancel that move as well as later ones.
    c->addFrameScript(1, [&] { c->stop(); });
    c->advanceTimeline();
    c->advanceTimeline();
    EXPECT_EQ(c->currentFrame(), 1);
}

TEST_F(ClipTest, StageAdvancesEveryClipInItsTreeOncePerCall) {
    auto stage = std::make_shared<Stage>(480, 854, 30);
    auto outer = make("Idle");
    auto inner = make("Idle");
    // The inner clip is reached only through the outer one. If it were advanced twice per call it
    // would stand on frame 5 after two calls, not 3.
    outer->addChild(inner);
    stage->addChild(outer);
    auto loose = make("Idle");  // not on the stage: does not advance
    stage->advanceTimelines();
    stage->advanceTimelines();
    EXPECT_EQ(outer->currentFrame(), 3);
    EXPECT_EQ(inner->currentFrame(), 3);
    EXPECT_EQ(loose->currentFrame(), 1);
}
