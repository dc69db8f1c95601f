// Art about to be shown is rasterised in the frames before it shows. The frames must look
// exactly as they would have without that: a bitmap made ahead may serve only when the object
// is shown just as it was made, whatever happens to it in between and after.

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <chrono>

#include <gtest/gtest.h>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/DrawAhead.h"
#include "runtime/render/WindowCanvas.h"

namespace rt {
namespace {

constexpr int VIEW_WIDTH = 90, VIEW_HEIGHT = 120;

// A shape standing in for costly SVG art: it counts how often its content is painted.
class CountingShape : public Shape {
public:
    CountingShape(uint32_t colour, double size) {
        fillRect({0, 0, size, size}, colour);
        fillRect({size / 4, size / 3, size / 2, size / 5}, 0x203040, 0.6);
    }
    void drawContent(cairo_t* cr) const override {
        ++paints;
        Shape::drawContent(cr);
    }
    bool prefersContentCache() const override { return true; }
    mutable int paints = 0;
};

// A stage with a scene on it and a popup not shown yet: art of its own, and a group kept as
// one bitmap holding more art.
struct World {
    Stage stage{60, 80, 30};
    std::shared_ptr<Container> layer = std::make_shared<Container>();
    std::shared_ptr<Container> popup = std::make_shared<Container>();
    std::shared_ptr<CountingShape> picture = std::make_shared<CountingShape>(0xC04020, 30);
    std::shared_ptr<Container> group = std::make_shared<Container>();
    std::shared_ptr<CountingShape> inGroup = std::make_shared<CountingShape>(0x2080C0, 12);
    WindowCanvas canvas{60, 80, 0xF0E8D8};

    World() {
        auto below = std::make_shared<CountingShape>(0x40A040, 50);
        below->setPosition(4, 6);
        stage.addChild(below);
        layer->setPosition(2.25, 3.5);
        stage.addChild(layer);
        popup->setPosition(5.4, 7.7);
        picture->setPosition(3.3, 2.6);
        popup->addChild(picture);
        group->setCacheAsBitmap(true);
        group->setPosition(8.5, 30.25);
        inGroup->setRotation(15);
        group->addChild(inGroup);
        popup->addChild(group);
    }
    void frame() { canvas.draw(stage, VIEW_WIDTH, VIEW_HEIGHT); }
};

bool samePicture(const WindowCanvas& p, const WindowCanvas& q) {
    const int stride = cairo_image_surface_get_stride(p.surface());
    return std::memcmp(cairo_image_surface_get_data(p.surface()), cairo_image_surface_get_data(q.surface()),
                       static_cast<size_t>(stride) * VIEW_HEIGHT) == 0;
}

TEST(DrawAhead, FramesLookTheSameAsWithoutItWhateverHappensBeforeAndAfterTheShow) {
    struct Case {
        const char* what;
        // Done to the popup between its bitmaps being made ahead and its showing.
        void (*beforeShow)(World&);
        // Whether the picture's bitmap made ahead still serves (the showing frame does not paint
        // it) or is dropped.
        bool aheadServes;
    };
    const Case cases[] = {
        {"shown as it was", [](World&) {}, true},
        {"moved by whole device pixels", [](World& w) { w.popup->setX(w.popup->x() + 2); }, true},
        {"moved by part of a pixel", [](World& w) { w.popup->setX(w.popup->x() + 0.3); }, true},
        {"its art changed", [](World& w) { w.picture->fillRect({0, 0, 5, 5}, 0x00FF00); }, false},
        {"scaled a little", [](World& w) { w.popup->setScale(1.1); }, false},
        {"turned", [](World& w) { w.popup->setRotation(10); }, false},
        {"its group faded", [](World& w) { w.group->setAlpha(0.5); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World ahead, plain;
        for (World* w : {&ahead, &plain}) w->frame();
        DrawAhead::instance().request(ahead.popup, ahead.layer);
        for (int i = 0; i < 3; ++i)
            for (World* w : {&ahead, &plain}) w->frame();
        EXPECT_GT(ahead.picture->paints, 0) << "the art was made ahead";
        EXPECT_EQ(plain.picture->paints, 0);

        for (World* w : {&ahead, &plain}) {
            c.beforeShow(*w);
            w->layer->addChild(w->popup);
        }
        const int paintsAhead = ahead.picture->paints;
        // The popup shows, then zooms in and holds: drawn through the zoom, made again once it
        // settles, just as without the bitmaps made ahead.
        for (int i = 0; i < 24; ++i) {
            if (i > 0 && i <= 8)
                for (World* w : {&ahead, &plain}) w->popup->setScale(w->popup->scaleX() + 0.05);
            for (World* w : {&ahead, &plain}) w->frame();
            ASSERT_TRUE(samePicture(ahead.canvas, plain.canvas)) << "frame " << i << " after the show";
            if (i == 0) {
                EXPECT_EQ(ahead.picture->paints == paintsAhead, c.aheadServes) << "the showing frame only composites";
            }
        }
        EXPECT_FALSE(DrawAhead::instance().pending()) << "a shown object is no longer worked on";
    }
}

// Art that takes longer than a frame's share to paint: made ahead a band of rows a frame.
class SlowShape : public CountingShape {
public:
    SlowShape() : CountingShape(0x8040C0, 250) { fillRect({10, 5, 30, 50}, 0x30C080, 0.5); }
    void drawContent(cairo_t* cr) const override {
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
        CountingShape::drawContent(cr);
    }
};

TEST(DrawAhead, ALargeBitmapIsMadeABandAFrameAndTheShowingFrameFinishesIt) {
    struct Case {
        const char* what;
        int framesAhead;
        bool changedMeanwhile;
    };
    const Case cases[] = {
        {"shown after one band", 1, false},
        {"shown after two bands", 2, false},
        {"shown once finished", 30, false},
        {"its art changed after a band", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World ahead, plain;
        for (World* w : {&ahead, &plain}) {
            auto slow = std::make_shared<SlowShape>();
            slow->setName("slow");
            slow->setPosition(1.5, -60.25);
            w->popup->addChild(slow);
            w->frame();
        }
        auto slowOf = [](World& w) { return std::static_pointer_cast<SlowShape>(w.popup->getChildByName("slow")); };
        DrawAhead::instance().request(ahead.popup, ahead.layer);
        ahead.frame();
        EXPECT_EQ(slowOf(ahead)->paints, 1) << "one band in a frame";
        EXPECT_TRUE(DrawAhead::instance().pending());
        for (int i = 1; i < c.framesAhead; ++i) ahead.frame();
        plain.frame();
        for (World* w : {&ahead, &plain}) {
            if (c.changedMeanwhile) slowOf(*w)->fillRect({0, 0, 8, 8}, 0x00FF00);
            w->layer->addChild(w->popup);
        }
        const int paintsAhead = slowOf(ahead)->paints;
        for (int i = 0; i < 4; ++i) {
            for (World* w : {&ahead, &plain}) w->frame();
            ASSERT_TRUE(samePicture(ahead.canvas, plain.canvas)) << "frame " << i << " after the show";
        }
        if (c.framesAhead >= 30) EXPECT_EQ(slowOf(ahead)->paints, paintsAhead) << "finished ahead, only composited";
        else if (!c.changedMeanwhile) EXPECT_EQ(slowOf(ahead)->paints, paintsAhead + 1) << "the rest in one band";
        EXPECT_FALSE(DrawAhead::instance().pending());
    }
}

TEST(DrawAhead, ARequestEndsWhenItsObjectOrItsPlaceIsGone) {
    World w;
    w.frame();
    auto loose = std::make_shared<CountingShape>(0x808080, 10);
    DrawAhead::instance().request(loose, w.layer);
    DrawAhead::instance().request(w.popup, w.layer);
    loose.reset();
    w.stage.removeChild(w.layer.get());
    w.layer.reset();
    w.frame();
    EXPECT_FALSE(DrawAhead::instance().pending());
    EXPECT_EQ(w.picture->paints, 0);
}

}  // namespace
}  // namespace rt
