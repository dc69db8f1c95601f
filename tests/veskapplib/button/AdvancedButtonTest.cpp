/*
 * Checks a button that sends PUSHED repeatedly while it is held. The first group drives it by
 * hand: pointer events go straight to the button, and a process manager is updated a counted
 * number of times, so each push can be tied to its update. The second group puts the button in a
 * scene and injects platform input over real frames, which also covers the click, the cursor and
 * the button's timeline. In both, a press starts the count, and a release or sliding off ends it.
 */
#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "veskapplib/button/AdvancedButton.h"
#include "veskapplib/scene/GameScene.h"
#include "veskapplib/scene/SceneManager.h"

using namespace vesk;
using testsupport::AppFixture;
using Updates = std::vector<int>;

namespace {

// A button on a manager updated by hand; `pushedOn` lists the updates that sent PUSHED.
class LongPress : public ::testing::Test {
protected:
    // The listener is attached before the manager can update the button, so no push goes
    // unrecorded.
    void make(int threshold) {
        button = std::make_shared<AdvancedButton>("", threshold);
        button->addEventListener(AdvancedButton::PUSHED, onPushed);
        manager.attach(button);
    }
    void update(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the manager runs, so a push during the first update is recorded as 1,
            // not 0.
            ++updates;
            manager.updateProcesses(0);
        }
    }
    void send(const char* type) {
        // Comparing with a std::string compares the characters, not the pointers. ROLL_OUT is the
        // one type sent without bubbling.
        rt::PointerEvent e(type, {10, 10}, type != std::string(rt::PointerEvent::ROLL_OUT));
        button->dispatchEvent(e);
    }

    ProcessManager manager;
    std::shared_ptr<AdvancedButton> button;
    int updates = 0;
    Updates pushedOn;
    rt::Listener onPushed{[this](rt::Event&) { pushedOn.push_back(updates); }};
};

}  // namespace

TEST_F(LongPress, RepeatsOnEveryUpdateFromTheThresholdOnUntilLetGo) {
    struct Case { int threshold, held; Updates expected; const char* why; };
    const Case cases[] = {
        {8, 7, {}, "held 7 updates: only a click"},
        {8, 8, {8}, "the 8th update sends the first"},
        {8, 10, {8, 9, 10}, "held 10 updates: on 8, 9 and 10"},
        {3, 5, {3, 4, 5}, "the threshold is the constructor's"},
    };
    for (const auto& c : cases) {
        // The previous button would otherwise keep being updated by the same manager alongside the
        // new one.
        if (button) manager.detach(button.get());
        make(c.threshold);
        updates = 0;
        pushedOn.clear();
        send(rt::PointerEvent::PRESS);
        update(c.held);
        send(rt::PointerEvent::RELEASE);
        // Three updates after the release show that the repeat has ended.
        update(3);
        EXPECT_EQ(pushedOn, c.expected) << c.why;
    }
}

TEST_F(LongPress, SlidingOffStopsTheRepeatAndTheNextPressCountsFromZero) {
    make(8);
    send(rt::PointerEvent::PRESS);
    update(9);
    send(rt::PointerEvent::ROLL_OUT);
    update(3);
    EXPECT_EQ(pushedOn, (Updates{8, 9}));
    send(rt::PointerEvent::PRESS);
    update(8);
    // 9 updates held and 3 after sliding off make 12, so a fresh count of 8 lands on update 20. A
    // count carried over would have pushed sooner.
    EXPECT_EQ(pushedOn, (Updates{8, 9, 20}));
}

// Its pointer listeners are its own, not the process's record: a press while paused is held,
// but nothing counts until the button is updated again.
TEST_F(LongPress, APressWhilePausedIsKeptAndCountsOnceResumed) {
    make(8);
    button->setPaused(true);
    send(rt::PointerEvent::PRESS);
    update(10);
    EXPECT_TRUE(pushedOn.empty());
    button->setPaused(false);
    update(8);
    // The 10 paused updates still raise the test's counter but not the button's, so the 8th
    // counted one is number 18.
    EXPECT_EQ(pushedOn, (Updates{18}));
}

namespace {

// Five frames give the timeline somewhere to go, so staying on frame 1 means that it is stopped.
const char* kArrow = R"(
    "Arrow": {"type": "clip", "frames": 5, "children": [{"symbol": "ArrowArt", "name": "art"}]},
    "ArrowArt": {"type": "shape", "parts": [{"rect": [0, 0, 60, 60], "color": "#CC4422"}]})";

class ArrowScene : public GameScene {
public:
    ArrowScene() {
        // The 60 by 60 shape covers 200 to 260 across and 400 to 460 down: the tests' point (230,
        // 430) is its centre and (400, 700) lies well outside.
        arrow->setPosition(200, 400);
        addChild(arrow);
        processManager().attach(arrow);
    }
    // Initialised before the constructor body runs, which already positions and attaches it.
    std::shared_ptr<AdvancedButton> arrow = std::make_shared<AdvancedButton>("Arrow", "arrow");
};

}  // namespace

// In real frames: the platform's click on a short hold, the repeat on a long one, and a still
// timeline until someone starts it.
TEST(AdvancedButtonInFrames, AShortHoldClicksAndALongHoldRepeatsUntilTheFingerSlidesOff) {
    AppFixture app(kArrow);
    auto scene = std::make_shared<ArrowScene>();
    ASSERT_TRUE(SceneManager::registerScene(scene));
    SceneManager::start<ArrowScene>();
    app.runFrames(1);
    int clicks = 0, pushes = 0;
    rt::Listener onClick([&](rt::Event&) { ++clicks; });
    rt::Listener onPushed([&](rt::Event&) { ++pushes; });
    scene->arrow->addEventListener(rt::PointerEvent::CLICK, onClick);
    scene->arrow->addEventListener(AdvancedButton::PUSHED, onPushed);

    app.platform.injectInput({rt::InputEvent::Kind::PointerPress, {230, 430}});
    // Seven held frames, with the release handled in the eighth. No push is expected there, so the
    // release has to take effect before the button's update in that frame.
    app.runFrames(7);
    app.platform.injectInput({rt::InputEvent::Kind::PointerRelease, {230, 430}});
    app.runFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pushes, 0);

    app.platform.injectInput({rt::InputEvent::Kind::PointerPress, {230, 430}});
    app.runFrames(10);
    // Ten held frames push on the 8th, 9th and 10th.
    EXPECT_EQ(pushes, 3);
    app.platform.injectInput({rt::InputEvent::Kind::PointerMove, {400, 700}});
    app.runFrames(5);
    EXPECT_EQ(pushes, 3) << "sliding off ends the repeat";
    EXPECT_EQ(scene->arrow->currentFrame(), 1) << "the button's own timeline stays stopped";
}

TEST(AdvancedButtonInFrames, APointerOverItShowsTheHand) {
    AppFixture app(kArrow);
    auto scene = std::make_shared<ArrowScene>();
    ASSERT_TRUE(SceneManager::registerScene(scene));
    SceneManager::start<ArrowScene>();
    app.runFrames(1);
    app.platform.injectInput({rt::InputEvent::Kind::PointerMove, {230, 430}});
    app.runFrames(1);
    EXPECT_EQ(app.platform.cursor(), rt::Cursor::Hand);
    app.platform.injectInput({rt::InputEvent::Kind::PointerMove, {400, 700}});
    app.runFrames(1);
    // Leaving the button has to bring the arrow back, not just stop requesting the hand.
    EXPECT_EQ(app.platform.cursor(), rt::Cursor::Arrow);
}
