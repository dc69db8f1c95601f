// The vertical lists: the card library's container (listening on the whole stage) and the
// people library's (listening on its popup), driven through the stage's real pointer input with
// a small artwork of their own: a layer, and a bar whose thumb is 100 units high.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../support/HeadlessRun.h"
#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Clip.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "veskapplib/global/LGlobal.h"
#include "vesktoolbox/process/ProcessManager.h"
#include "wq/scroll/BaseScrollContainer.h"
#include "wq/scroll/SimpleScrollContainer.h"

namespace {

const char* const ART = R"({"symbols": {
  "Layer": {"type": "clip"},
  "Thumb": {"type": "shape", "parts": [{"rect": [0, 0, 8, 100], "color": "#E9705A"}]},
  "Bar": {"type": "clip", "children": [{"symbol": "Thumb", "name": "thumb"}]},
  "List": {"type": "clip", "children": [{"symbol": "Layer", "name": "movableLayer"},
                                        {"symbol": "Bar", "name": "scrollBar", "x": 420}]},
  "NoLayer": {"type": "clip"}
}})";

constexpr double BOX = 600;
// Where the containers sit on the stage.
constexpr double LIST_X = 20, LIST_Y = 100;

// A stage with the test artwork; the test plays the popup's process manager: each update()
// runs one frame (input delivered) and then one update of the attached containers.
class ListScrollTest : public ::testing::Test {
protected:
    ListScrollTest() {
        run.runtime.setLibrary(rt::Library::loadFromText(ART, ".", "list-test.json"));
        vesk::LGlobal::stage = &run.runtime.stage();
    }
    ~ListScrollTest() override {
        manager.clear();
        run.runtime.stage().removeChildren();
        vesk::LGlobal::stage = nullptr;
    }

    // A card-library-like list on the stage, its layer `height` units high, measured.
    std::shared_ptr<wq::BaseScrollContainer> stageList(double height) {
        auto list = std::make_shared<wq::BaseScrollContainer>("List", BOX);
        fill(*list, height);
        list->setScrollBar();
        show(list);
        return list;
    }
    // A people-library-like list in `popup`, listening on it (on the stage when there is none).
    std::shared_ptr<wq::SimpleScrollContainer> targetList(double height, rt::Container* popup = nullptr) {
        auto list = std::make_shared<wq::SimpleScrollContainer>("List", "");
        fill(*list, height);
        // Set up before it is attached, as the people library does: listeners go on at the attach.
        list->init2(BOX, popup ? static_cast<rt::DisplayObject*>(popup) : &run.runtime.stage(), false, true);
        show(list, popup);
        return list;
    }
    // The layer's entries: one block `height` high.
    template <class List>
    static void fill(List& list, double height) {
        if (height <= 0) return;
        auto content = std::make_shared<rt::Shape>();
        content->fillRect({0, 0, 400, height}, 0xC0C0C0);
        list.movableLayer().addChild(content);
    }
    template <class List>
    void show(const std::shared_ptr<List>& list, rt::Container* parent = nullptr) {
        list->setPosition(LIST_X, LIST_Y);
        (parent ? *parent : static_cast<rt::Container&>(run.runtime.stage())).addChild(list);
        manager.attach(list);
    }

    void update(int n = 1) {
        for (int i = 0; i < n; ++i) {
            run.runFrames(1);
            manager.updateProcesses(33);
        }
    }
    void press(double x, double y) { run.platform.injectInput({rt::InputEvent::Kind::PointerPress, {x, y}}); }
    void move(double x, double y) { run.platform.injectInput({rt::InputEvent::Kind::PointerMove, {x, y}}); }
    void release(double x, double y) { run.platform.injectInput({rt::InputEvent::Kind::PointerRelease, {x, y}}); }

    // A vertical drag at x 200 from y `from`, `steps` moves of `by` each, one an update; the
    // finger then rests `rest` updates; the release is left to the caller.
    void drag(double from, double by, int steps, int rest = 0) {
        press(200, from);
        update();
        for (int i = 1; i <= steps; ++i) {
            move(200, from + by * i);
            update();
        }
        update(rest);
    }
    // The same drag, released where it ended, in the update that handles the release.
    void dragAndRelease(double from, double by, int steps, int rest = 0) {
        drag(from, by, steps, rest);
        release(200, from + by * steps);
        update();
    }

    testsupport::HeadlessRun run;
    vesk::ProcessManager manager;
};

TEST_F(ListScrollTest, AFlingOfSpeedThirtyTravels435UnitsIn29Updates) {
    const auto list = stageList(5000);
    list->movableLayer().setY(-2000);
    drag(500, -30, 3);
    const double released = list->movableLayer().y();
    EXPECT_EQ(released, -2090) << "the drag moves the layer one to one";
    // The release's speed is the mean of its last three steps: 30 units an update.
    release(200, 500 - 30 * 4);
    update();
    EXPECT_EQ(list->movableLayer().y(), released - 29) << "coasting starts on the update that handles the release";
    update(28);
    EXPECT_EQ(list->movableLayer().y(), released - 435) << "29 + 28 + ... + 1";
    update(5);
    EXPECT_EQ(list->movableLayer().y(), released - 435) << "then it rests";
    EXPECT_EQ(list->motion().vy(), 0);
}

// Both containers move by the one ListScroll: the same pull gives the same steps.
TEST_F(ListScrollTest, PullingTheTopDownSpringsBackThirtyPercentAStepAndLandsExactlyOnZero) {
    const std::vector<std::function<rt::Container&()>> lists = {
        [&]() -> rt::Container& { return stageList(2000)->movableLayer(); },
        [&]() -> rt::Container& { return targetList(2000)->movableLayer(); },
    };
    for (size_t which = 0; which < lists.size(); ++which) {
        SCOPED_TRACE(which == 0 ? "BaseScrollContainer" : "SimpleScrollContainer");
        rt::Container& layer = lists[which]();
        dragAndRelease(300, 25, 4, 4);
        std::vector<double> steps;
        double y = 100;
        for (int i = 0; i < 40 && layer.y() != 0; ++i) {
            steps.push_back(y - layer.y());
            y = layer.y();
            ASSERT_GE(y, 0) << "no overshoot";
            update();
        }
        steps.push_back(y - layer.y());
        ASSERT_GE(steps.size(), 4u);
        EXPECT_DOUBLE_EQ(steps[0], 30);
        EXPECT_DOUBLE_EQ(steps[1], 21);
        EXPECT_DOUBLE_EQ(steps[2], 14.7);
        EXPECT_EQ(layer.y(), 0) << "the last step lands exactly";
        EXPECT_LT(steps.back(), 1 / 0.3 * 0.1 + 1e-9) << "the landing step is the one whose 30% would be under 0.1";
        manager.clear();
        run.runtime.stage().removeChildren();
    }
}

// The bar's height is the window's share of the layer, shown only when the layer can scroll.
TEST_F(ListScrollTest, TheBarShowsTheWindowsShareOfTheLayer) {
    struct Case {
        double layer;
        double barHeight;
        bool barShown;
        bool scrollOver;
    };
    const Case cases[] = {
        {0, 0, true, false},          // nothing to show: no bar height
        {300, 600, false, false},     // shorter than the window
        {600, 600, true, true},       // exactly as tall
        {1200, 300, true, true},
        {6951.2, 600 * 600 / 6951.2, true, true},  // the card library's 35 rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        const auto list = stageList(c.layer);
        ASSERT_NE(list->scrollBar(), nullptr);
        EXPECT_NEAR(list->scrollBar()->height(), c.barHeight, 1e-9);
        EXPECT_EQ(list->scrollBar()->visible(), c.barShown);
        EXPECT_EQ(list->motion().scrollOver(), c.scrollOver);
        manager.clear();
        run.runtime.stage().removeChildren();
    }
}

// Dragged either way, released still or flung, it springs back; it cannot rest elsewhere.
TEST_F(ListScrollTest, ALayerNoTallerThanTheWindowAlwaysComesBackToTheTop) {
    for (double height : {300.0, 600.0}) {
        SCOPED_TRACE(height);
        const auto list = stageList(height);
        for (double by : {-40.0, 40.0}) {
            for (int rest : {0, 4}) {
                dragAndRelease(400, by, 4, rest);
                EXPECT_EQ(list->motion().vy() != 0, rest == 0) << "a fling leaves a speed";
                update(60);
                EXPECT_EQ(list->movableLayer().y(), 0) << "after a drag by " << by << ", resting " << rest;
            }
        }
        manager.clear();
        run.runtime.stage().removeChildren();
    }
}

TEST_F(ListScrollTest, TheBarFollowsTheWindowDownTheLayer) {
    const auto list = stageList(1200);
    list->movableLayer().setY(-600);
    update();
    EXPECT_EQ(list->scrollBar()->y(), 300) << "the window at the end: the bar at the bottom of its track";
    list->movableLayer().setY(-300);
    update();
    EXPECT_EQ(list->scrollBar()->y(), 150);
}

TEST_F(ListScrollTest, APressStopsACoastingListAtOnceAndASpringGoesOnUnderARestingFinger) {
    const auto list = stageList(5000);
    list->movableLayer().setY(-2000);
    dragAndRelease(500, -30, 4);
    update(3);
    ASSERT_LT(list->motion().vy(), 0) << "coasting";
    press(200, 300);
    update();
    const double stopped = list->movableLayer().y();
    EXPECT_EQ(list->motion().vy(), 0);
    update(3);
    EXPECT_EQ(list->movableLayer().y(), stopped) << "the finger rests: the list stays";
    release(200, 300);
    update();

    list->movableLayer().setY(100);
    press(200, 300);
    update();
    EXPECT_EQ(list->movableLayer().y(), 70) << "pressed but not dragged: the spring acts";
    update();
    EXPECT_EQ(list->movableLayer().y(), 49);
}

TEST_F(ListScrollTest, ADragThatEndsOverAnEntryOpensNothingATapDoes) {
    const auto list = stageList(0);
    auto entry = std::make_shared<rt::Container>();
    auto face = std::make_shared<rt::Shape>();
    face->fillRect({0, 0, 200, 200}, 0x808080);
    entry->addChild(face);
    int clicks = 0;
    rt::Listener clicked([&](rt::Event&) { ++clicks; });
    entry->addEventListener(rt::PointerEvent::CLICK, clicked);
    list->movableLayer().addChild(entry);
    list->setScrollBar();
    const double x = LIST_X + 100, y = LIST_Y + 100;

    // Down 40 and back: it ends where it began, over the entry, but it was a drag.
    press(x, y);
    update();
    move(x, y + 40);
    update();
    move(x, y);
    update();
    release(x, y);
    update();
    EXPECT_EQ(clicks, 0);
    update(30);

    run.queueTap(x, y);
    update();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(list->movableLayer().mouseChildren()) << "input is back once the press has ended";
}

// The card library scrolls from a drag anywhere on the screen; the people library only from one
// that starts on its popup, and the pointer leaving the popup ends it there.
TEST_F(ListScrollTest, TheCardListListensOnTheWholeStageThePeopleListOnItsPopup) {
    const auto cards = stageList(5000);
    press(460, 20);  // the stage's top corner, far from the window
    update();
    for (int i = 1; i <= 4; ++i) {
        move(460, 20 + 20 * i);
        update();
    }
    EXPECT_EQ(cards->movableLayer().y(), 80);
    release(460, 100);
    update();
    manager.clear();
    run.runtime.stage().removeChildren();

    auto popup = std::make_shared<rt::Container>();
    auto face = std::make_shared<rt::Shape>();
    face->fillRect({0, 300, 480, 400}, 0xFFFFFF);
    popup->addChild(face);
    run.runtime.stage().addChild(popup);
    const auto people = targetList(5000, popup.get());
    people->movableLayer().setY(-1000);
    press(460, 100);  // beside the popup and its list
    update();
    for (int i = 1; i <= 4; ++i) {
        move(460, 100 + 20 * i);
        update();
    }
    release(460, 180);
    update();
    EXPECT_EQ(people->movableLayer().y(), -1000) << "a drag beside the popup";

    drag(500, 20, 3, 4);
    EXPECT_EQ(people->movableLayer().y(), -940);
    move(-10, 560);  // off the stage, so off the popup: the drag ends there
    update();
    move(-10, 700);
    update();
    move(200, 600);
    update();
    EXPECT_EQ(people->movableLayer().y(), -940) << "once the pointer has left, its moves are not the list's";
}

TEST_F(ListScrollTest, TouchDataClearPutsTheListAtRestAtItsTopCountingAsShort) {
    const auto list = stageList(1200);
    dragAndRelease(500, -40, 4);
    ASSERT_NE(list->movableLayer().y(), 0);
    list->touchDataClear();
    EXPECT_EQ(list->movableLayer().y(), 0);
    EXPECT_EQ(list->scrollBar()->y(), 0);
    EXPECT_EQ(list->motion().vy(), 0);
    EXPECT_FALSE(list->motion().scrollOver());
    list->movableLayer().setY(-300);
    update(60);
    EXPECT_EQ(list->movableLayer().y(), 0) << "until measured again, the layer counts as short";
    list->setScrollBar();
    list->movableLayer().setY(-300);
    update(60);
    EXPECT_EQ(list->movableLayer().y(), -300);
}

TEST_F(ListScrollTest, ArtworkWithoutALayerIsRefusedAndNoArtworkGivesAnEmptyLayerWithoutABar) {
    EXPECT_THROW(wq::BaseScrollContainer("NoLayer", BOX), std::invalid_argument);
    EXPECT_THROW(wq::SimpleScrollContainer("NoLayer", ""), std::invalid_argument);
    wq::SimpleScrollContainer bare;
    EXPECT_EQ(bare.scrollBar(), nullptr);
    EXPECT_EQ(bare.movableLayer().numChildren(), 0);
    EXPECT_EQ(bare.movableLayer().parent(), &bare);
}

}  // namespace
