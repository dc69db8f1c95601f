/*
 * Drives a Stage with presses, moves, releases and keys and checks who hears them. The stage first
 * picks a target, which hitTarget() also reports, then the event runs down from the stage through
 * capturing listeners, to the target, and back up through the bubbling ones. The pointer tests
 * build small trees of named groups, and a Recorder can turn each heard event into a line of text,
 * so that order and target are compared in one go.
 */
#include <gtest/gtest.h>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

using namespace rt;

namespace {

// Collects one line per heard event in the order the listeners ran. It must outlive the listeners
// it makes, because they write back into this log.
struct Recorder {
    std::vector<std::string> log;
    Listener make(const std::string& tag) {
        return Listener([this, tag](Event& e) {
            // The name comes from the event's target, not from the object listening, so an
            // ancestor's line still names the child that was hit; a target that is not a
            // DisplayObject shows as "?".
            auto* t = dynamic_cast<DisplayObject*>(e.target());
            log.push_back(tag + ":" + e.type() + "@" + (t ? t->name() : "?"));
        });
    }
};

// alpha goes to the fill itself, not to the object, so a test can have paint that is there but
// invisible.
std::shared_ptr<Shape> fill(double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->fillRect({x, y, w, h}, 0xFF0000, alpha);
    return s;
}

class PointerTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(480, 854, 30);
    Recorder rec;

    // x and y place the paint inside the container, which itself stays at the origin, so the
    // rectangle is also in stage coordinates while no parent is moved. The fill has no name: a hit
    // on it is credited to the named container.
    std::shared_ptr<Container> group(const std::string& name, double x, double y, double w, double h) {
        auto c = std::make_shared<Container>();
        c->setName(name);
        c->addChild(fill(x, y, w, h));
        return c;
    }
};

}  // namespace

// On outer and stage, the flag alone separates capturing from bubbling listeners. All five lines
// name inner, since the target stays the same along the whole path.
TEST_F(PointerTest, CaptureTargetBubbleInOrder) {
    auto outer = std::make_shared<Container>();
    outer->setName("outer");
    auto inner = group("inner", 0, 0, 100, 100);
    outer->addChild(inner);
    stage->addChild(outer);
    Listener sc = rec.make("stage-capture"), oc = rec.make("outer-capture"), it = rec.make("inner"),
             ob = rec.make("outer-bubble"), sb = rec.make("stage-bubble");
    stage->addEventListener(PointerEvent::PRESS, sc, true);
    outer->addEventListener(PointerEvent::PRESS, oc, true);
    inner->addEventListener(PointerEvent::PRESS, it);
    outer->addEventListener(PointerEvent::PRESS, ob);
    stage->addEventListener(PointerEvent::PRESS, sb);
    stage->pointerPress({50, 50});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"stage-capture:pointerPress@inner", "outer-capture:pointerPress@inner",
                                                 "inner:pointerPress@inner", "outer-bubble:pointerPress@inner",
                                                 "stage-bubble:pointerPress@inner"}));
}

TEST_F(PointerTest, StopPropagationKeepsTheTapFromReachingAncestors) {
    auto scene = group("scene", 0, 0, 480, 854);
    auto button = group("button", 10, 10, 50, 50);
    scene->addChild(button);
    stage->addChild(scene);
    // Stopping takes effect once the current object is done: alsoButton, subscribed later to the
    // same button, is still called.
    Listener onButton([&](Event& e) {
        rec.log.push_back("button");
        e.stopPropagation();
    });
    Listener sceneHeard = rec.make("scene"), alsoButton = rec.make("button2");
    button->addEventListener(PointerEvent::CLICK, onButton);
    button->addEventListener(PointerEvent::CLICK, alsoButton);
    scene->addEventListener(PointerEvent::CLICK, sceneHeard);
    stage->pointerPress({20, 20});
    stage->pointerRelease({20, 20});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"button", "button2:click@button"}))
        << "listeners on the same object still run; the scene hears nothing";
}

TEST_F(PointerTest, SubscribingTwiceHasNoEffectAndUnsubscribingIsExact) {
    auto a = group("a", 0, 0, 10, 10);
    stage->addChild(a);
    int calls = 0;
    Listener l([&](Event&) { ++calls; });
    // A separate Listener that is never subscribed; removing it must leave l in place. Its 100
    // would stand out in the count if it ever ran.
    Listener sameLambdaOtherIdentity([&](Event&) { calls += 100; });
    a->addEventListener(PointerEvent::PRESS, l);
    a->addEventListener(PointerEvent::PRESS, l);
    a->removeEventListener(PointerEvent::PRESS, sameLambdaOtherIdentity);  // not subscribed: nothing
    stage->pointerPress({5, 5});
    EXPECT_EQ(calls, 1);
    a->removeEventListener(PointerEvent::PRESS, l);
    a->removeEventListener(PointerEvent::PRESS, l);
    stage->pointerPress({5, 5});
    EXPECT_EQ(calls, 1);
    a->addEventListener(PointerEvent::PRESS, l, true);  // capture is a subscription of its own
    EXPECT_TRUE(a->isSubscribed(PointerEvent::PRESS, l, true));
    EXPECT_FALSE(a->isSubscribed(PointerEvent::PRESS, l, false));
}

TEST_F(PointerTest, TransparentFillTakesThePointerAndHiddenObjectsDoNot) {
    auto below = group("below", 0, 0, 480, 854);
    auto cover = std::make_shared<Container>();
    cover->setName("cover");
    // Spans -200 to 600 across and -200 to 1000 down, more than the whole stage, so the tested
    // point surely lies in it.
    cover->addChild(fill(-200, -200, 800, 1200, 0));
    stage->addChild(below);
    stage->addChild(cover);
    cover->setAlpha(0);
    EXPECT_EQ(stage->hitTarget({100, 100}), cover.get()) << "a fill at alpha 0 still catches taps";
    cover->setVisible(false);
    EXPECT_EQ(stage->hitTarget({100, 100}), below.get());
    below->setVisible(false);
    EXPECT_EQ(stage->hitTarget({100, 100}), stage.get()) << "nothing hit: the stage is the target";
}

TEST_F(PointerTest, MouseEnabledAndMouseChildrenDecideTheTarget) {
    auto panel = std::make_shared<Container>();
    panel->setName("panel");
    auto label = std::make_shared<TextField>();
    label->setName("label");
    label->setBoxSize(100, 30);
    auto btn = group("btn", 0, 0, 100, 30);
    panel->addChild(btn);
    panel->addChild(label);
    stage->addChild(group("backdrop", 0, 0, 480, 854));
    stage->addChild(panel);
    EXPECT_EQ(stage->hitTarget({50, 15}), label.get());
    label->setMouseEnabled(false);
    EXPECT_EQ(stage->hitTarget({50, 15}), btn.get()) << "a label that takes no taps lets them through";
    panel->setMouseChildren(false);
    EXPECT_EQ(stage->hitTarget({50, 15}), panel.get()) << "with mouseChildren off the container is the target";
    panel->setMouseEnabled(false);
    EXPECT_EQ(stage->hitTarget({50, 15})->name(), "backdrop") << "a container switched off entirely passes the tap on";
    // With btn disabled and label hidden, only btn's paint is left under the point in panel, and
    // it must count for neither btn nor the enabled panel.
    panel->setMouseEnabled(true);
    panel->setMouseChildren(true);
    btn->setMouseEnabled(false);
    label->setMouseEnabled(true);
    label->setVisible(false);
    EXPECT_EQ(stage->hitTarget({50, 15})->name(), "backdrop")
        << "the paint of a disabled container lets the tap through to what lies beneath";
}

TEST_F(PointerTest, LookingPastAnObjectFindsWhatLiesBeneathItAndItsChildren) {
    auto backdrop = group("backdrop", 0, 0, 480, 854);
    auto person = group("person", 100, 100, 100, 100);
    auto surface = group("surface", 0, 0, 480, 400);
    auto knob = group("knob", 120, 120, 20, 20);
    surface->addChild(knob);
    stage->addChild(backdrop);
    stage->addChild(person);
    // At (130, 130) the stack from the top is knob, surface, person, backdrop; at (300, 130)
    // person is out of reach, as it ends at 200.
    stage->addChild(surface);
    EXPECT_EQ(stage->hitTarget({130, 130}), knob.get());
    EXPECT_EQ(stage->hitTarget({130, 130}, surface.get()), person.get()) << "its children count as absent too";
    EXPECT_EQ(stage->hitTarget({300, 130}, surface.get()), backdrop.get());
    EXPECT_EQ(stage->hitTarget({130, 130}, knob.get()), surface.get()) << "only that object is looked past";
    backdrop->setVisible(false);
    EXPECT_EQ(stage->hitTarget({300, 130}, surface.get()), stage.get());
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameTargetAndRollOutFiresOnLeaving) {
    auto a = group("a", 0, 0, 100, 100);
    auto b = group("b", 200, 0, 100, 100);
    stage->addChild(a);
    stage->addChild(b);
    Listener ca = rec.make("a"), cb = rec.make("b"), ra = rec.make("a");
    a->addEventListener(PointerEvent::CLICK, ca);
    b->addEventListener(PointerEvent::CLICK, cb);
    a->addEventListener(PointerEvent::ROLL_OUT, ra);
    stage->pointerPress({50, 50});
    // The move leaves a for b, which fires the rollOut; the release then finds b while the press
    // was on a, so neither gets a click.
    stage->pointerMove({250, 50});
    stage->pointerRelease({250, 50});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"a:rollOut@a"})) << "press on a, release on b: no click";
    rec.log.clear();
    stage->pointerPress({50, 50});
    stage->pointerRelease({50, 50});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"a:click@a"}));
}

TEST_F(PointerTest, LocalPointIsInTheListeningObjectsCoordinates) {
    auto a = group("a", 0, 0, 100, 100);
    // The stage point (140, 260) becomes ((140 - 100) / 2, (260 - 200) / 2) = (20, 30) in a's own
    // coordinates.
    a->setPosition(100, 200);
    a->setScale(2);
    stage->addChild(a);
    Point local{}, stagePt{};
    Listener l([&](Event& e) {
        auto& pe = static_cast<PointerEvent&>(e);
        local = pe.localPoint();
        stagePt = {pe.stageX(), pe.stageY()};
    });
    a->addEventListener(PointerEvent::PRESS, l);
    stage->pointerPress({140, 260});
    EXPECT_EQ(stagePt, (Point{140, 260}));
    EXPECT_EQ(local, (Point{20, 30}));
}

TEST_F(PointerTest, MaskClipsPointerHitsEvenWhenTheMaskIsHidden) {
    auto pic = group("pic", 0, 0, 200, 200);
    auto m = fill(0, 0, 50, 50);
    m->setVisible(false);
    pic->addChild(m);
    // Only the 50 by 50 corner under the mask can be hit: (150, 150) lies on pic's 200 by 200
    // paint yet falls through to the stage.
    pic->setMask(m);
    stage->addChild(pic);
    EXPECT_EQ(stage->hitTarget({25, 25}), pic.get());
    EXPECT_EQ(stage->hitTarget({150, 150}), stage.get());
}

TEST_F(PointerTest, ListenerRemovingItselfAndAddingAnotherDuringDispatch) {
    auto a = group("a", 0, 0, 10, 10);
    stage->addChild(a);
    std::vector<int> calls;
    Listener second([&](Event&) { calls.push_back(2); });
    // Declared before it is assigned because the lambda captures first by reference and removes
    // whatever it holds when the event arrives.
    Listener first;
    first = Listener([&](Event&) {
        calls.push_back(1);
        a->removeEventListener(PointerEvent::PRESS, first);
        a->addEventListener(PointerEvent::PRESS, second);
    });
    a->addEventListener(PointerEvent::PRESS, first);
    stage->pointerPress({5, 5});
    stage->pointerPress({5, 5});
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "an added listener hears only later events";
}

TEST(KeyEvents, BackKeyReachesStageListenersWhichCanPreventTheDefault) {
    auto stage = std::make_shared<Stage>(480, 854, 30);
    std::vector<int> codes;
    Listener l([&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        codes.push_back(k.keyCode());
        if (k.keyCode() == KeyboardEvent::BACK) k.preventDefault();
    });
    stage->addEventListener(KeyboardEvent::KEY_DOWN, l);
    // keyDown() reports whether a listener prevented the default: true for BACK, false for 65,
    // which the listener records but lets pass.
    EXPECT_TRUE(stage->keyDown(KeyboardEvent::BACK));
    EXPECT_FALSE(stage->keyDown(65));
    EXPECT_EQ(codes, (std::vector<int>{KeyboardEvent::BACK, 65}));
}
