#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "PixelProbe.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/render/RenderCacheEntry.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

using test::alphaAt;
using test::isNear;
using test::pixelAt;

// A red square that counts how often its content is painted, standing in for costly SVG art.
class CountingShape : public Shape {
public:
    explicit CountingShape(bool prefersCache = true) : prefersCache_(prefersCache) { fillRect({0, 0, 10, 10}, 0xFF0000); }
    void drawContent(cairo_t* cr) const override {
        ++paints;
        Shape::drawContent(cr);
    }
    bool prefersContentCache() const override { return prefersCache_; }
    mutable int paints = 0;

private:
    bool prefersCache_;
};

struct Scene {
    Container root;
    std::shared_ptr<Container> layer = std::make_shared<Container>();
    std::shared_ptr<CountingShape> shape = std::make_shared<CountingShape>();
    Scene() {
        root.addChild(layer);
        layer->addChild(shape);
    }
    std::shared_ptr<BitmapData> render(Matrix device = Matrix{}) const { return Renderer::snapshot(root, 60, 60, device); }
};

TEST(RenderCache, CachedContentIsReusedWhenOnlyItsPlaceOrAlphaChanges) {
    Scene s;
    s.shape->setPosition(5, 5);
    s.render();
    ASSERT_EQ(s.shape->paints, 1);
    s.shape->setPosition(30, 20);
    const auto moved = s.render();
    s.shape->setAlpha(0.5);
    const auto faded = s.render();
    s.layer->setPosition(-10, 5);
    const auto parentMoved = s.render(Matrix::translation(3, 0));
    EXPECT_EQ(s.shape->paints, 1) << "translation and alpha only move and fade the bitmap";
    EXPECT_TRUE(isNear(pixelAt(*moved, 35, 25), {255, 255, 0, 0}));
    EXPECT_EQ(alphaAt(*moved, 8, 8), 0) << "the old place is empty";
    EXPECT_TRUE(isNear(pixelAt(*faded, 35, 25), {128, 255, 0, 0}));
    EXPECT_TRUE(isNear(pixelAt(*parentMoved, 24, 30), {128, 255, 0, 0}));
}

// A change of content is painted at once, and so is a jump in scale of more than 60%; a turn
// or a smaller scale step is first drawn from the bitmap and painted afresh once it holds.
TEST(RenderCache, CachedContentIsRepaintedWhenItChangesOrSettlesOnANewScaleOrTurn) {
    struct Case {
        const char* why;
        void (*change)(Scene&);
        bool deviceScaled;
        int paintsAfterOneFrame;
    };
    const Case cases[] = {
        {"content changed", [](Scene& s) { s.shape->fillRect({0, 0, 5, 5}, 0x00FF00); }, false, 2},
        {"colour transform changed", [](Scene& s) { s.shape->setColorTransform(ColorTransform::black()); }, false, 2},
        {"scaled twice as large", [](Scene& s) { s.shape->setScale(2); }, false, 2},
        {"scaled a little", [](Scene& s) { s.shape->setScale(1.1); }, false, 1},
        {"rotated", [](Scene& s) { s.shape->setRotation(30); }, false, 1},
        {"parent scaled by half again", [](Scene& s) { s.layer->setScaleX(1.5); }, false, 1},
        {"device scale changed", [](Scene&) {}, true, 2},
    };
    for (const auto& c : cases) {
        Scene s;
        s.render();
        c.change(s);
        const Matrix device = c.deviceScaled ? Matrix::scaling(2, 2) : Matrix{};
        s.render(device);
        EXPECT_EQ(s.shape->paints, c.paintsAfterOneFrame) << c.why;
        s.render(device);
        EXPECT_EQ(s.shape->paints, 2) << c.why << ": held still, it is painted for its new transform";
    }
}

// A zoom: every frame a little larger. The bitmap is drawn through the growing scale until it
// has grown by 60%, so the art is not rasterised every frame, and the frames drawn so look like
// freshly painted ones.
TEST(RenderCache, AZoomIsDrawnFromTheBitmapUntilItGrowsBySixtyPercent) {
    Scene s;
    s.shape->setPosition(20, 20);
    s.render();
    std::shared_ptr<BitmapData> drawnThrough;
    for (int step = 1; step <= 10; ++step) {
        s.shape->setScale(1 + 0.05 * step);
        if (step == 4) drawnThrough = s.render();
        else s.render();
    }
    EXPECT_EQ(s.shape->paints, 1) << "up to 1.5 the first bitmap serves";
    s.shape->setScale(1.7);
    s.render();
    EXPECT_EQ(s.shape->paints, 2) << "beyond 60% it is painted again";

    Scene fresh;
    fresh.shape->setPosition(20, 20);
    fresh.shape->setScale(1.2);
    const auto painted = fresh.render();
    for (auto [x, y] : {std::pair{26, 26}, std::pair{30, 30}, std::pair{17, 26}, std::pair{35, 26}})
        EXPECT_TRUE(isNear(pixelAt(*drawnThrough, x, y), pixelAt(*painted, x, y), 40)) << x << ", " << y;
}

// A part that sways while the scene zooms (scaled and turned at once, also mirrored) is drawn
// from its bitmap where and as large as a fresh paint would be: inside it is the red square,
// just outside it nothing.
TEST(RenderCache, AZoomWhileTurningIsDrawnFromTheBitmapWhereAFreshPaintWouldBe) {
    struct Case {
        const char* why;
        double turn;
        double scaleX;
    };
    for (const Case& c : {Case{"no turn", 0, 1}, Case{"turned", 8, 1}, Case{"turned the other way", -12, 1},
                          Case{"turned and mirrored", 8, -1}}) {
        const auto place = [&c](Shape& shape, double scale) {
            shape.setPosition(30, 30);
            shape.setRotation(c.turn * scale);
            shape.setScaleX(c.scaleX * scale);
            shape.setScaleY(scale);
        };
        Scene s;
        place(*s.shape, 1);
        s.render();
        std::shared_ptr<BitmapData> drawnThrough;
        for (int step = 1; step <= 4; ++step) {
            place(*s.shape, 1 + 0.1 * step);
            drawnThrough = s.render();
        }
        ASSERT_EQ(s.shape->paints, 1) << c.why << ": drawn through the zoom";
        Scene fresh;
        place(*fresh.shape, 1.4);
        const auto painted = fresh.render();
        EXPECT_EQ(fresh.shape->paints, 1);
        const Matrix toDevice = fresh.shape->concatenatedMatrix();
        for (auto [x, y] : {std::pair{5.0, 5.0}, std::pair{2.0, 5.0}, std::pair{8.0, 5.0}, std::pair{5.0, 2.0},
                            std::pair{5.0, 8.0}, std::pair{-2.0, 5.0}, std::pair{12.0, 5.0}, std::pair{5.0, 12.0}}) {
            const Point at = toDevice.apply(Point{x, y});
            const int px = static_cast<int>(at.x), py = static_cast<int>(at.y);
            EXPECT_TRUE(isNear(pixelAt(*drawnThrough, px, py), pixelAt(*painted, px, py), 40))
                << c.why << ": local " << x << ", " << y;
        }
    }
}

// The counter zooms in and out again on every pull: the bitmap of each scale is kept while the
// look stays the same, so only the first pull paints the zoomed art.
TEST(RenderCache, GoingBackAndForthBetweenTwoScalesPaintsEachOnce) {
    Scene s;
    for (int pull = 0; pull < 3; ++pull) {
        s.shape->setScale(1);
        s.render();
        s.render();
        s.shape->setScale(1.5);
        s.render();
        s.render();
    }
    EXPECT_EQ(s.shape->paints, 2);
    s.shape->fillRect({0, 0, 5, 5}, 0x00FF00);
    s.render();
    s.shape->setScale(1);
    s.render();
    s.render();
    EXPECT_EQ(s.shape->paints, 4) << "a changed look drops the kept bitmap";
}

// The counter's keeper sways (a turn every frame) while zoomed and after: the bitmap made at
// one scale must not be drawn scaled for as long as the sway lasts. Once the scale holds, it is
// made again at that scale, then drawn at its own pixel size; back at the first scale, the kept
// bitmap of that scale serves again.
TEST(RenderCache, ASwayingObjectIsRepaintedOnceItsScaleSettles) {
    Scene s;
    s.shape->setPosition(20, 20);
    int frame = 0;
    auto sway = [&](double scale, int frames) {
        std::shared_ptr<BitmapData> last;
        for (int i = 0; i < frames; ++i, ++frame) {
            s.shape->setScale(scale);
            s.shape->setRotation(frame % 2 ? 0.05 : -0.05);
            last = s.render();
        }
        return last;
    };
    sway(1, 8);
    ASSERT_EQ(s.shape->paints, 1) << "a turn alone keeps the bitmap";
    sway(1.5, 3);
    EXPECT_EQ(s.shape->paints, 1) << "just zoomed, it is still drawn through";
    const auto settled = sway(1.5, 10);
    EXPECT_EQ(s.shape->paints, 2) << "its scale held: painted once more";
    const auto& entry = dynamic_cast<const RenderCacheEntry&>(*s.shape->renderCache());
    EXPECT_NEAR(std::hypot(entry.madeFor.a, entry.madeFor.b), 1.5, 0.01) << "made at the settled scale";

    // The square's last row and column and the ones past them are crisp: a bitmap of scale 1
    // stretched there would blur them (alpha about 210 inside, 40 outside).
    for (auto [x, y] : {std::pair{34, 27}, std::pair{27, 34}})
        EXPECT_GT(alphaAt(*settled, x, y), 240) << x << ", " << y;
    for (auto [x, y] : {std::pair{35, 27}, std::pair{27, 35}})
        EXPECT_LT(alphaAt(*settled, x, y), 16) << x << ", " << y;

    sway(1, 10);
    EXPECT_EQ(s.shape->paints, 2) << "back at scale 1 its kept bitmap serves";
}

// Many objects that settle together are painted a frame apart, not all in one frame.
TEST(RenderCache, ObjectsSettlingTogetherArePaintedInTurn) {
    Scene s;
    auto second = std::make_shared<CountingShape>();
    second->setPosition(30, 30);
    s.layer->addChild(second);
    s.render();
    s.layer->setScale(1.3);
    s.render();
    ASSERT_EQ(s.shape->paints + second->paints, 2) << "drawn through the zoom";
    s.render();
    EXPECT_EQ(s.shape->paints + second->paints, 3) << "the first to settle is painted";
    s.render();
    EXPECT_EQ(s.shape->paints + second->paints, 4) << "the other follows a frame later";
    s.render();
    EXPECT_EQ(s.shape->paints + second->paints, 4);
}

TEST(RenderCache, ChangedContentShowsAfterRepaint) {
    Scene s;
    s.render();
    s.shape->clear();
    s.shape->fillRect({0, 0, 10, 10}, 0x0000FF);
    EXPECT_TRUE(isNear(pixelAt(*s.render(), 5, 5), {255, 0, 0, 255}));
}

// Sharp edges for moved bitmaps: a fractional position lands on a whole device pixel.
TEST(RenderCache, BlitsAtWholeDevicePixels) {
    Scene s;
    s.shape->setPosition(10.4, 20.6);
    const auto image = s.render();
    EXPECT_EQ(alphaAt(*image, 9, 25), 0);
    EXPECT_EQ(alphaAt(*image, 10, 25), 255);
    EXPECT_EQ(alphaAt(*image, 19, 25), 255);
    EXPECT_EQ(alphaAt(*image, 20, 25), 0);
    EXPECT_EQ(alphaAt(*image, 15, 20), 0);
    EXPECT_EQ(alphaAt(*image, 15, 21), 255);
}

TEST(RenderCache, CacheAsBitmapContainerIsRepaintedOnlyWhenItsSubtreeChanges) {
    Container root;
    auto group = std::make_shared<Container>();
    auto child = std::make_shared<CountingShape>(false);
    group->addChild(child);
    group->setCacheAsBitmap(true);
    root.addChild(group);
    Renderer::snapshot(root, 40, 40, Matrix{});
    group->setPosition(12, 3);
    Renderer::snapshot(root, 40, 40, Matrix{});
    EXPECT_EQ(child->paints, 1) << "the group moved as a whole";
    child->setX(5);
    const auto image = Renderer::snapshot(root, 40, 40, Matrix{});
    EXPECT_EQ(child->paints, 2) << "a child moved inside the group";
    EXPECT_TRUE(isNear(pixelAt(*image, 18, 5), {255, 255, 0, 0}));
    group->setCacheAsBitmap(false);
    Renderer::snapshot(root, 40, 40, Matrix{});
    Renderer::snapshot(root, 40, 40, Matrix{});
    EXPECT_EQ(child->paints, 4) << "no longer cached";
}

// The mask sits outside the cached group, so its moves do not reach the group's revision.
// What changes inside a hidden or fully transparent child cannot change the picture, so it
// leaves a cached (blurred) group alone; showing the child again repaints it. A hidden mask
// still clips, so its changes still count.
TEST(RenderCache, ChangesUnderAHiddenChildLeaveACachedGroupAlone) {
    Container root;
    auto group = std::make_shared<Container>();
    auto painted = std::make_shared<CountingShape>(false);
    auto hidden = std::make_shared<Container>();
    auto underHidden = std::make_shared<CountingShape>(false);
    hidden->addChild(underHidden);
    hidden->setVisible(false);
    auto clear = std::make_shared<CountingShape>(false);
    clear->setAlpha(0);
    group->addChild(painted);
    group->addChild(hidden);
    group->addChild(clear);
    group->setCacheAsBitmap(true);
    root.addChild(group);
    Renderer::snapshot(root, 40, 40, Matrix{});
    underHidden->setX(7);
    underHidden->fillRect({0, 0, 3, 3}, 0x00FF00);
    clear->setX(9);
    Renderer::snapshot(root, 40, 40, Matrix{});
    EXPECT_EQ(painted->paints, 1) << "nothing that shows has changed";
    hidden->setVisible(true);
    Renderer::snapshot(root, 40, 40, Matrix{});
    EXPECT_EQ(painted->paints, 2) << "shown again, the child is painted with its changes";
    EXPECT_EQ(underHidden->paints, 1);

    auto mask = std::make_shared<Shape>();
    mask->fillRect({0, 0, 40, 40}, 0);
    mask->setVisible(false);
    group->addChild(mask);
    painted->setMask(mask);
    Renderer::snapshot(root, 40, 40, Matrix{});
    const int before = painted->paints;
    mask->setX(20);
    Renderer::snapshot(root, 40, 40, Matrix{});
    EXPECT_EQ(painted->paints, before + 1) << "a hidden mask that moves moves the clip";
}

TEST(RenderCache, MaskOutsideACachedGroupStillMovesTheClip) {
    Container root;
    auto group = std::make_shared<Container>();
    group->setCacheAsBitmap(true);
    auto red = std::make_shared<Shape>();
    red->fillRect({0, 0, 40, 40}, 0xFF0000);
    group->addChild(red);
    root.addChild(group);
    auto mask = std::make_shared<Shape>();
    mask->fillRect({0, 0, 10, 10}, 0);
    root.addChild(mask)->setVisible(false);
    red->setMask(mask);
    const auto before = Renderer::snapshot(root, 40, 40, Matrix{});
    mask->setPosition(20, 20);
    const auto after = Renderer::snapshot(root, 40, 40, Matrix{});
    EXPECT_EQ(alphaAt(*before, 5, 5), 255);
    EXPECT_EQ(alphaAt(*before, 25, 25), 0);
    EXPECT_EQ(alphaAt(*after, 5, 5), 0);
    EXPECT_EQ(alphaAt(*after, 25, 25), 255);
}

bool samePixels(const BitmapData& p, const BitmapData& q) {
    if (p.width() != q.width() || p.height() != q.height()) return false;
    cairo_surface_flush(p.surface());
    cairo_surface_flush(q.surface());
    const int stride = cairo_image_surface_get_stride(p.surface());
    return std::memcmp(cairo_image_surface_get_data(p.surface()), cairo_image_surface_get_data(q.surface()),
                       static_cast<size_t>(stride) * p.height()) == 0;
}

// What a frame shows must not depend on whether the caches were warm.
TEST(RenderCache, CachedAndFreshFramesAreIdentical) {
    auto build = [] {
        auto root = std::make_shared<Container>();
        auto group = std::make_shared<Container>();
        group->setPosition(3.3, 4.7);
        group->setFilters({BlurFilter{6, 6, BlurFilter::MEDIUM}});
        auto shape = std::make_shared<CountingShape>();
        shape->setPosition(7.25, 2.5);
        shape->setAlpha(0.7);
        shape->setColorTransform(ColorTransform::tint(0x00FF00, 0.3));
        group->addChild(shape);
        root->addChild(group);
        return root;
    };
    const auto warm = build();
    Renderer::snapshot(*warm, 40, 40, Matrix::translation(0.5, 0.25));
    const auto fromCache = Renderer::snapshot(*warm, 40, 40, Matrix::translation(0.5, 0.25));
    const auto fresh = Renderer::snapshot(*build(), 40, 40, Matrix::translation(0.5, 0.25));
    EXPECT_TRUE(samePixels(*fromCache, *fresh));
}

// A blurred scene far larger than the view, as under a popup: only what is seen is blurred,
// and what is seen matches blurring the whole of it, at every edge of the view.
TEST(RenderCache, ABlurredObjectLargerThanTheViewKeepsOnlyWhatIsSeen) {
    auto build = [] {
        auto root = std::make_shared<Container>();
        auto scene = std::make_shared<CountingShape>(false);
        for (int i = 0; i < 20; ++i) scene->fillRect({i * 10.0, 0, 5, 200}, i % 2 ? 0x00FF00 : 0x0000FF);
        scene->fillRect({0, 95, 200, 7}, 0xFFFFFF);
        scene->setFilters({BlurFilter{10, 10, BlurFilter::MEDIUM}});
        root->addChild(scene);
        return std::make_pair(root, scene);
    };
    const auto [root, scene] = build();
    const auto whole = Renderer::snapshot(*build().first, 240, 240, Matrix::translation(20, 20));
    auto matchesWhole = [&](const BitmapData& view, int viewX, int viewY) {
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                if (view.getPixel32(x, y) != whole->getPixel32(x + viewX, y + viewY)) return false;
        return true;
    };
    const auto first = Renderer::snapshot(*root, 40, 30, Matrix::translation(-80, -80));
    const auto* entry = dynamic_cast<const RenderCacheEntry*>(scene->renderCache().get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->area.width(), 40 + 2 * 10) << "the view and the blur's reach on either side";
    EXPECT_EQ(entry->area.height(), 30 + 2 * 10);
    EXPECT_TRUE(matchesWhole(*first, 100, 100));
    Renderer::snapshot(*root, 40, 30, Matrix::translation(-80, -80));
    EXPECT_EQ(scene->paints, 1) << "an unchanged scene is blurred once";
    const auto moved = Renderer::snapshot(*root, 40, 30, Matrix::translation(-83, -78));
    EXPECT_TRUE(matchesWhole(*moved, 103, 98)) << "the half-blurred rim kept for reading is never shown";
}

}  // namespace
}  // namespace rt
