// What the renderer keeps between frames is held to budgets, so a long session does not grow:
// bitmaps of objects no longer drawn, and parsed pictures drawn longest ago, are let go and made
// again, the same, when next needed.

#include <memory>

#include <gtest/gtest.h>

#include "PixelProbe.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SvgArt.h"
#include "runtime/render/CacheBudget.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

using test::isNear;
using test::pixelAt;

class CountingShape : public Shape {
public:
    explicit CountingShape(uint32_t colour) { fillRect({0, 0, 20, 20}, colour); }
    void drawContent(cairo_t* cr) const override {
        ++paints;
        Shape::drawContent(cr);
    }
    bool prefersContentCache() const override { return true; }
    mutable int paints = 0;
};

// Sets a budget for one test and puts the old one back.
class Budget {
public:
    explicit Budget(size_t bytes) : before_(CacheBudget::instance().limit()) { CacheBudget::instance().setLimit(bytes); }
    ~Budget() { CacheBudget::instance().setLimit(before_); }

private:
    size_t before_;
};

std::shared_ptr<BitmapData> frame(const Container& root, DrawnPicture& drawn) {
    auto image = std::make_shared<BitmapData>(60, 60);
    const FramePlan plan = Renderer::plan(root, Matrix{}, {0, 0, 60, 60}, drawn);
    cairo_t* cr = cairo_create(image->surface());
    Renderer::draw(cr, root, plan);
    cairo_destroy(cr);
    cairo_surface_flush(image->surface());
    return image;
}

TEST(MemoryBudget, BitmapsOfObjectsNoLongerDrawnGoFirstAndComeBackTheSame) {
    Container root;
    auto red = std::make_shared<CountingShape>(0xFF0000);
    auto blue = std::make_shared<CountingShape>(0x0000FF);
    blue->setPosition(30, 30);
    root.addChild(red);
    root.addChild(blue);
    DrawnPicture drawn;
    // Room for one 20 x 20 bitmap and a little more, not for two.
    const Budget budget(20 * 20 * 4 + 100);

    frame(root, drawn);
    red->setVisible(false);
    frame(root, drawn);
    EXPECT_EQ(red->renderCache(), nullptr) << "the hidden square's bitmap is let go";
    EXPECT_NE(blue->renderCache(), nullptr) << "the one drawn in this frame stays, whatever the budget";
    EXPECT_LE(CacheBudget::instance().bytes(), 20u * 20 * 4 + 100);

    red->setVisible(true);
    const auto again = frame(root, drawn);
    EXPECT_EQ(red->paints, 2) << "made again when shown again";
    EXPECT_EQ(blue->paints, 1);
    EXPECT_TRUE(isNear(pixelAt(*again, 10, 10), {255, 255, 0, 0}));
    EXPECT_TRUE(isNear(pixelAt(*again, 40, 40), {255, 0, 0, 255}));
}

TEST(MemoryBudget, APictureLetGoIsParsedAgainWhenNextDrawn) {
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
        <rect width="20" height="20" fill="#00ff00"/></svg>)";
    const std::string circle = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
        <circle cx="10" cy="10" r="10" fill="#ff00ff"/></svg>)";
    auto first = SvgArt::fromData(square, "square");
    SvgArt::setParsedBudget(1);
    const uint64_t before = SvgArt::lettingsGo();
    auto second = SvgArt::fromData(circle, "circle");
    EXPECT_GT(SvgArt::lettingsGo(), before) << "over the budget, the older parse is let go";

    auto image = std::make_shared<BitmapData>(20, 20);
    cairo_t* cr = cairo_create(image->surface());
    first->render(cr, {0, 0, 20, 20});
    cairo_destroy(cr);
    cairo_surface_flush(image->surface());
    EXPECT_TRUE(isNear(pixelAt(*image, 10, 10), {255, 0, 255, 0})) << "drawn as before";
    SvgArt::setParsedBudget(SvgArt::DEFAULT_PARSED_BUDGET);
}

}  // namespace
}  // namespace rt
