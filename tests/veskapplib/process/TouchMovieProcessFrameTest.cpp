/*
 * Runs a touch pad inside a real scene and checks that platform input reaches it as gestures. Each
 * input is injected and followed by one frame, so the pad's recorded hooks can be read against the
 * finger's positions frame by frame. The cases cover a swipe, a tap on a child of the pad, and a
 * popup that silences the pad while it is open. The journal being read belongs to the pad itself.
 */
#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "GestureRecorder.h"
#include "runtime/display/Shape.h"
#include "veskapplib/process/TouchMovieProcess.h"
#include "veskapplib/scene/PopupScene.h"
#include "veskapplib/scene/SceneManager.h"

using namespace vesk;
using testsupport::AppFixture;
using testsupport::GestureRecorder;
using Journal = std::vector<std::string>;

namespace {

std::shared_ptr<rt::Shape> rect(const rt::Rect& box, uint32_t color) {
    auto s = std::make_shared<rt::Shape>();
    s->fillRect(box, color);
    return s;
}

// A horizontal touch pad over the whole stage that listens on itself, with one tappable entry.
class Pad : public GestureRecorder<TouchMovieProcess> {
public:
    // The pad is its own event target, and the flags enable horizontal movement only. The
    // background rectangle gives the pointer something to hit wherever the finger lands.
    Pad() : GestureRecorder(this, true, false) {
        addChild(rect({0, 0, 480, 854}, 0xDDDDDD));
        entry->addChild(rect({0, 0, 100, 100}, 0x3366AA));
        entry->setPosition(300, 600);
        addChild(entry);
    }
    std::shared_ptr<rt::Container> entry = std::make_shared<rt::Container>();
};

class PadScene : public GameScene {
public:
    PadScene() {
        addChild(pad);
        processManager().attach(pad);
    }
    std::shared_ptr<Pad> pad = std::make_shared<Pad>();
};

class Cover : public PopupScene {
public:
    // The popup covers just the top left corner. The test presses at (200, 400), outside it, so
    // the pad must fall silent because the scene is covered, not because the popup's shape takes
    // the pointer.
    Cover() : PopupScene(false) { addChild(rect({0, 0, 100, 100}, 0xFFFFFF)); }
};

class TouchInFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SceneManager::registerScene(scene));
        ASSERT_TRUE(SceneManager::registerScene(cover));
        SceneManager::start<PadScene>();
        app.runFrames(1);
    }
    void input(rt::InputEvent::Kind kind, double x, double y) {
        app.platform.injectInput({kind, {x, y}});
        app.runFrames(1);
    }

    // Members are built in this order: the application must exist before the scenes, and the
    // journal reference needs the scene it points into.
    AppFixture app;
    std::shared_ptr<PadScene> scene = std::make_shared<PadScene>();
    std::shared_ptr<Cover> cover = std::make_shared<Cover>();
    Journal& journal = scene->pad->journal;
};

using K = rt::InputEvent::Kind;

}  // namespace

// A swipe across the scene, one pointer event per frame, as the player's finger would give it.
TEST_F(TouchInFrames, ASwipeDragsOneFrameBehindTheFingerAndFlingsOnRelease) {
    input(K::PointerPress, 100, 400);
    EXPECT_EQ(journal, (Journal{"press"}));
    // The move of (30, 10) is classed as horizontal, and since the vertical axis is disabled its
    // 10 units are dropped from the drag and from the release speed.
    input(K::PointerMove, 130, 410);
    input(K::PointerMove, 160, 420);
    input(K::PointerRelease, 190, 430);
    // Samples 100, 100, 130, 160, 190: a mean of 30 per update over the last three intervals.
    EXPECT_EQ(journal, (Journal{"press", "startDrag(30,0)", "drag(30,0)", "drag(30,0)", "end", "stop(30,0)"}));
}

TEST_F(TouchInFrames, ATapReachesTheEntryAndStartsNoDrag) {
    bool clicked = false;
    rt::Listener onClick([&](rt::Event&) { clicked = true; });
    scene->pad->entry->addEventListener(rt::PointerEvent::CLICK, onClick);
    // The entry covers 300 to 400 across and 600 to 700 down, so this point is its centre.
    app.tap(350, 650);
    app.runFrames(2);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(journal, (Journal{"press", "end"}));
    EXPECT_EQ(scene->pad->speedX(), 0);
}

TEST_F(TouchInFrames, APopupOverTheSceneSilencesThePadUntilItCloses) {
    SceneManager::start<Cover>();
    app.runFrames(1);
    input(K::PointerPress, 200, 400);
    input(K::PointerMove, 260, 400);
    input(K::PointerRelease, 260, 400);
    EXPECT_TRUE(journal.empty());
    cover->pop();
    // The pad had not seen the earlier press, so this one starts a clean gesture.
    input(K::PointerPress, 200, 400);
    EXPECT_EQ(journal, (Journal{"press"}));
}
