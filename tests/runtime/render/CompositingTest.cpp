/*
 * Checks how a display tree turns into pixels: object and group alpha, colour transforms, masks
 * and blur. The tests build a small tree in a local root, paint it off screen through
 * Renderer::snapshot, and compare chosen pixels with values worked out by hand. Expected colours
 * are listed as alpha, red, green, blue, with the colour not multiplied by the alpha. Sample
 * points sit a little inside or outside an edge, so moving a rectangle means moving its probes
 * too. No state is shared between tests.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PixelProbe.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

using test::alphaAt;
using test::Argb;
using test::isNear;
using test::pixelAt;

// The fill's own alpha is set here, while tests set the object's alpha separately with setAlpha,
// so the two can be told apart.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color, double fillAlpha = 1) {
    auto s = std::make_shared<Shape>();
    s->fillRect({x, y, w, h}, color, fillAlpha);
    return s;
}

// The default background is fully transparent, so an alpha of 0 at a pixel proves that nothing was
// painted there. Tests that check blended colours over a backdrop pass opaque white instead.
std::shared_ptr<BitmapData> render(const DisplayObject& root, int w = 40, int h = 40, uint32_t background = 0) {
    return Renderer::snapshot(root, w, h, Matrix{}, background);
}

// Half blue over opaque red leaves 255 * 0.5 = 128 of each, and the result stays opaque because
// the red beneath already covers the pixel fully. Both squares are leaves, so no group is
// involved.
TEST(RendererAlpha, LeafAlphaBlendsOverWhatIsBeneath) {
    Container root;
    root.addChild(rect(0, 0, 20, 20, 0xFF0000));
    root.addChild(rect(0, 0, 20, 20, 0x0000FF))->setAlpha(0.5);
    EXPECT_TRUE(isNear(pixelAt(*render(root), 10, 10), {255, 128, 0, 128}));
}

// A shape is faded as a whole: its own fill alpha and the object's multiply, and where its parts
// overlap only the top one shows, faded once (painted part by part, the red would show through).
TEST(RendererAlpha, FadedShapeCompositesItsPartsAsOne) {
    struct Case {
        const char* why;
        std::vector<std::pair<Rect, uint32_t>> parts;
        double fillAlpha;
        // Expected colour at (15, 15), which in the overlapping case lies in the strip from x 10
        // to 20 that both rectangles cover.
        Argb at15;
    };
    // Over white, blue at total alpha a leaves red and green at 255 * (1 - a). The translucent
    // case has a = 0.5 * 0.5 = 0.25, giving 191. The overlapping case has a = 0.5, giving 128;
    // fading each part separately would give red 128, green 64, blue 192 instead.
    const std::vector<Case> cases = {
        {"one rectangle", {{{0, 0, 30, 30}, 0x0000FF}}, 1, {255, 128, 128, 255}},
        {"one translucent rectangle", {{{0, 0, 30, 30}, 0x0000FF}}, 0.5, {255, 191, 191, 255}},
        {"overlapping rectangles", {{{0, 0, 20, 30}, 0xFF0000}, {{10, 0, 20, 30}, 0x0000FF}}, 1, {255, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        Container root;
        auto shape = std::make_shared<Shape>();
        // The fill alpha goes on each part, but the object alpha is set once on the whole shape,
        // which is what makes the overlap case meaningful.
        for (const auto& [box, color] : c.parts) shape->fillRect(box, color, c.fillAlpha);
        shape->setAlpha(0.5);
        root.addChild(shape);
        const auto image = render(root, 40, 40, 0xFFFFFFFF);
        EXPECT_TRUE(isNear(pixelAt(*image, 15, 15), c.at15)) << c.why;
        EXPECT_TRUE(isNear(pixelAt(*image, 35, 15), {255, 255, 255, 255})) << c.why << ": outside";
    }
}

// Drawn child by child at half alpha, the blue square would show the red one through it.
TEST(RendererAlpha, ContainerAlphaCompositesOverlappingChildrenAsOneGroup) {
    Container root;
    auto group = std::make_shared<Container>();
    group->addChild(rect(0, 0, 20, 20, 0xFF0000));
    group->addChild(rect(10, 0, 20, 20, 0x0000FF));
    // The alpha is on the group and both children stay opaque, so the overlap must first resolve
    // to pure blue and only then fade to 128, 128, 255 over white.
    group->setAlpha(0.5);
    root.addChild(group);
    const auto image = render(root, 40, 40, 0xFFFFFFFF);
    EXPECT_TRUE(isNear(pixelAt(*image, 5, 5), {255, 255, 128, 128})) << "red alone";
    EXPECT_TRUE(isNear(pixelAt(*image, 15, 5), {255, 128, 128, 255})) << "overlap shows only the blue";
    EXPECT_TRUE(isNear(pixelAt(*image, 35, 5), {255, 255, 255, 255})) << "outside";
}

TEST(RendererAlpha, ZeroAlphaInvisibleAndMaskObjectsAreNotPainted) {
    Container root;
    root.addChild(rect(0, 0, 10, 10, 0xFF0000))->setAlpha(0);
    root.addChild(rect(10, 0, 10, 10, 0xFF0000))->setVisible(false);
    // This one is visible and at full alpha, so only its use as a mask can keep it off the
    // picture. The green object it clips lies wholly outside it and away from the probed row.
    auto mask = root.addChild(rect(20, 0, 10, 10, 0xFF0000));
    root.addChild(rect(30, 30, 5, 5, 0x00FF00))->setMask(mask);
    const auto image = render(root);
    for (int x : {5, 15, 25}) EXPECT_EQ(alphaAt(*image, x, 5), 0) << "x " << x;
}

// An object at scale 0 would put the cairo context into an error state and blank the rest of
// the frame; it is skipped instead.
TEST(RendererAlpha, ObjectAtScaleZeroDoesNotSpoilTheRestOfTheFrame) {
    Container root;
    root.addChild(rect(0, 0, 10, 10, 0x0000FF))->setScale(0);
    auto squashed = std::make_shared<Container>();
    squashed->setScaleY(0);
    squashed->addChild(rect(0, 0, 10, 10, 0x0000FF));
    root.addChild(squashed);
    // Added last and in the same place as the two flattened objects, so it is painted after them
    // and would be missing if either had upset the drawing state. One of them is a leaf flat on
    // both axes, the other a container flat on one.
    root.addChild(rect(0, 0, 10, 10, 0xFF0000));
    EXPECT_TRUE(isNear(pixelAt(*render(root), 5, 5), {255, 255, 0, 0}));
}

TEST(RendererSnapshot, PaintsTheBackgroundThenTheTreeThroughTheTransform) {
    Container root;
    root.addChild(rect(0, 0, 5, 5, 0xFF0000));
    // The matrix doubles and then shifts by 10, so the square from 0 to 5 lands on pixels 10 to
    // 20. The probes at 19 and 21 straddle its far corner, and the one at 5 shows that the
    // background is not moved by the transform.
    const auto image = Renderer::snapshot(root, 30, 30, Matrix{2, 0, 0, 2, 10, 10}, 0xFF336699);
    EXPECT_EQ(image->width(), 30);
    EXPECT_EQ(image->height(), 30);
    EXPECT_TRUE(isNear(pixelAt(*image, 5, 5), {255, 0x33, 0x66, 0x99}));
    EXPECT_TRUE(isNear(pixelAt(*image, 19, 19), {255, 255, 0, 0}));
    EXPECT_TRUE(isNear(pixelAt(*image, 21, 21), {255, 0x33, 0x66, 0x99}));
}

TEST(RendererColorTransform, ChangesColourPerChannelOnUnpremultipliedPixels) {
    struct Case {
        const char* why;
        ColorTransform transform;
        uint32_t color;
        double fillAlpha;
        Argb expected;
    };
    ColorTransform halfAlpha;
    halfAlpha.alphaMultiplier = 0.5;
    ColorTransform offsets;
    offsets.redMultiplier = 0.5;
    offsets.blueOffset = 100;
    // A half tint to white maps a channel v to v / 2 + 127.5, so 0x20, 0x40, 0x80 become 144, 160,
    // 192. The same colours are expected from the half-transparent fill, which would fail if the
    // offset were added to premultiplied values. In the last case red is 192 / 2 = 96 and blue is
    // 192 + 100, clamped to 255.
    const Case cases[] = {
        {"black keeps the alpha of a translucent fill", ColorTransform::black(), 0x3366CC, 0.6, {153, 0, 0, 0}},
        {"black on an opaque fill", ColorTransform::black(), 0xFFFFFF, 1, {255, 0, 0, 0}},
        {"tint half-way to white", ColorTransform::tint(0xFFFFFF, 0.5), 0x204080, 1, {255, 144, 160, 192}},
        {"tint works on unpremultiplied colour", ColorTransform::tint(0xFFFFFF, 0.5), 0x204080, 0.5, {128, 144, 160, 192}},
        {"a full tint is the tint colour", ColorTransform::tint(0xFF0000, 1), 0x2080C0, 1, {255, 255, 0, 0}},
        {"an alpha-only transform fades", halfAlpha, 0x2080C0, 1, {128, 0x20, 0x80, 0xC0}},
        {"multiplier and offset, clamped", offsets, 0xC080C0, 1, {255, 96, 128, 255}},
    };
    for (const auto& c : cases) {
        Container root;
        root.addChild(rect(10, 10, 20, 20, c.color, c.fillAlpha))->setColorTransform(c.transform);
        const auto image = render(root);
        EXPECT_TRUE(isNear(pixelAt(*image, 20, 20), c.expected)) << c.why;
        EXPECT_EQ(alphaAt(*image, 5, 5), 0) << c.why << ": nothing painted outside";
    }
}

TEST(RendererColorTransform, NestedTransformsApplyInnerThenOuter) {
    struct Case {
        const char* why;
        ColorTransform outer, inner;
        Argb expected;
    };
    // The two cases swap the same pair of transforms, so a wrong order shows up: black then tint
    // gives 0 / 2 + 127.5 = 128, while tint then black gives 0.
    const Case cases[] = {
        {"black then half-way to white is grey", ColorTransform::tint(0xFFFFFF, 0.5), ColorTransform::black(),
         {255, 128, 128, 128}},
        {"tinted then blacked out is black", ColorTransform::black(), ColorTransform::tint(0xFFFFFF, 0.5),
         {255, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Container root;
        auto group = std::make_shared<Container>();
        group->addChild(rect(10, 10, 20, 20, 0x2080C0))->setColorTransform(c.inner);
        group->setColorTransform(c.outer);
        root.addChild(group);
        const Argb expected = c.expected;
        EXPECT_TRUE(isNear(pixelAt(*render(root), 20, 20), expected)) << c.why;
        // The right-hand operand is applied first, so outer * inner on a single object must match
        // the nested tree.
        const ColorTransform combined = c.outer * c.inner;
        Container flat;
        flat.addChild(rect(10, 10, 20, 20, 0x2080C0))->setColorTransform(combined);
        EXPECT_TRUE(isNear(pixelAt(*render(flat), 20, 20), expected)) << c.why << ": same as the product";
    }
}

// The mask covers global (10, 10)-(30, 30) in every placement; it is hidden (and once at alpha 0,
// once visible in another colour) and must still clip, without being painted itself.
TEST(RendererMask, ClipsToTheMaskInItsOwnPlaceWhateverItsVisibility) {
    enum class Place { Sibling, ChildOfMasked, OtherBranch };
    struct Case {
        const char* why;
        Place place;
        bool maskVisible;
        double maskAlpha;
    };
    const Case cases[] = {
        {"hidden sibling", Place::Sibling, false, 1},
        {"sibling at alpha 0", Place::Sibling, true, 0},
        {"visible sibling is not painted", Place::Sibling, true, 1},
        {"hidden child of the masked object", Place::ChildOfMasked, false, 1},
        {"hidden, in another scaled branch", Place::OtherBranch, false, 1},
    };
    for (const auto& c : cases) {
        Container root;
        auto masked = std::make_shared<Container>();
        // The offset of the container and that of its child cancel out, so the red covers the
        // whole 40 x 40 image and any gap in it comes from the mask.
        masked->setPosition(2, 2);
        masked->addChild(rect(-2, -2, 40, 40, 0xFF0000));
        root.addChild(masked);
        std::shared_ptr<DisplayObject> mask;
        switch (c.place) {
            case Place::Sibling:
                mask = root.addChild(rect(0, 0, 20, 20, 0x0000FF));
                mask->setPosition(10, 10);
                break;
            case Place::ChildOfMasked:
                mask = masked->addChild(rect(0, 0, 20, 20, 0x0000FF));
                // The parent's offset adds to this one: 2 + 8 = 10.
                mask->setPosition(8, 8);
                break;
            case Place::OtherBranch: {
                auto branch = std::make_shared<Container>();
                branch->setPosition(4, 6);
                branch->setScale(2);
                // Position and scale combine to the same square: 4 + 2 * 3 = 10 across, 6 + 2 * 2
                // = 10 down, and a side of 2 * 10 = 20. The mask must therefore be placed by its
                // own ancestors, not by those of the masked object.
                root.addChildAt(branch, 0);
                mask = branch->addChild(rect(0, 0, 10, 10, 0x0000FF));
                mask->setPosition(3, 2);
                break;
            }
        }
        mask->setVisible(c.maskVisible);
        mask->setAlpha(c.maskAlpha);
        masked->setMask(mask);
        const auto image = render(root);
        // These two probes lie just inside opposite corners of the mask; the three after them lie
        // beyond its left, right and bottom edges.
        EXPECT_TRUE(isNear(pixelAt(*image, 11, 11), {255, 255, 0, 0})) << c.why;
        EXPECT_TRUE(isNear(pixelAt(*image, 28, 28), {255, 255, 0, 0})) << c.why;
        EXPECT_EQ(alphaAt(*image, 9, 20), 0) << c.why;
        EXPECT_EQ(alphaAt(*image, 31, 20), 0) << c.why;
        EXPECT_EQ(alphaAt(*image, 20, 35), 0) << c.why;
    }
}

TEST(RendererMask, MaskedObjectKeepsItsAlphaAndMaskShapeMatters) {
    Container root;
    auto masked = root.addChild(rect(0, 0, 40, 40, 0xFF0000));
    masked->setAlpha(0.5);
    auto mask = std::make_shared<Shape>();
    // The mask parts are black, yet the red passes unchanged: only their coverage counts, not
    // their colour.
    mask->fillRect({0, 0, 10, 10}, 0);
    mask->fillRect({20, 20, 10, 10}, 0, 0.5);
    root.addChild(mask)->setVisible(false);
    masked->setMask(mask);
    const auto image = render(root);
    EXPECT_TRUE(isNear(pixelAt(*image, 5, 5), {128, 255, 0, 0}));
    // The object's alpha and the mask's multiply: 255 * 0.5 * 0.5 = 64.
    EXPECT_TRUE(isNear(pixelAt(*image, 25, 25), {64, 255, 0, 0})) << "a translucent mask part lets half through";
    // This point is within the bounds of the whole mask but in neither of its parts, so clipping
    // to the bounding box would fail here.
    EXPECT_EQ(alphaAt(*image, 15, 15), 0);
}

// A white square in the middle of the row, blurred 10 x 10 at medium quality.
std::vector<int> blurredRowAlpha(double deviceScale) {
    Container root;
    auto square = root.addChild(rect(40, 40, 40, 40, 0xFFFFFF));
    square->setFilters({BlurFilter{10, 10, BlurFilter::MEDIUM}});
    // The stage is 120 units square at any scale; only the device matrix changes, while the filter
    // stays at 10 x 10.
    const int size = static_cast<int>(120 * deviceScale);
    const auto image = Renderer::snapshot(root, size, size, Matrix::scaling(deviceScale, deviceScale));
    std::vector<int> row;
    // The middle row is 20 units from the square's top and bottom edges, so the alphas along it
    // reflect only the blur across the left and right edges.
    for (int x = 0; x < size; ++x) row.push_back(alphaAt(*image, x, size / 2));
    return row;
}

// Counts partly covered pixels over both edges together, as a measure of blur width; an unblurred
// square aligned to whole pixels would give 0.
int softPixels(const std::vector<int>& row) {
    int n = 0;
    for (int a : row) n += a > 0 && a < 255;
    return n;
}

TEST(RendererBlur, SpreadsAHardEdgeEvenlyOnBothSides) {
    const std::vector<int> row = blurredRowAlpha(1);
    EXPECT_EQ(row[60], 255) << "the middle stays solid";
    EXPECT_EQ(row[25], 0) << "the spread is limited";
    EXPECT_GT(row[33], 0) << "the edge spreads outwards";
    EXPECT_LT(row[46], 255) << "and inwards";
    // The square starts at x = 40, so pixels 39 and 40 lie on either side of the old edge and
    // their alphas should add up to about one full pixel.
    EXPECT_NEAR(row[39] + row[40], 255, 12) << "the old edge is half covered";
    for (int x = 30; x < 50; ++x) EXPECT_LE(row[x], row[x + 1]) << "rising at " << x;
    // The square spans 40 to 80 in a row of 120, so pixel x mirrors pixel 119 - x. A box that
    // leaned to one side over all passes would break this.
    for (int x = 0; x < 120; ++x) EXPECT_NEAR(row[x], row[119 - x], 1) << "symmetric at " << x;
    long mass = 0;
    for (int a : row) mass += a;
    // The sharp row holds 40 solid pixels, a sum of 10200; the tolerance of 40 leaves room for
    // rounding in the individual pixels.
    EXPECT_NEAR(mass, 40 * 255, 40) << "a blur moves coverage, it does not add any";
}

TEST(RendererBlur, WidthIsInStageUnitsSoItScalesWithTheDevice) {
    const int at1x = softPixels(blurredRowAlpha(1));
    const int at2x = softPixels(blurredRowAlpha(2));
    // Without this lower bound, a blur that did nothing would pass the ratio check below with 0
    // against 0.
    EXPECT_GT(at1x, 10);
    // A blur measured in device pixels would give about the same count at both scales instead of
    // double.
    EXPECT_NEAR(at2x, 2 * at1x, 4);
}

}  // namespace
}  // namespace rt
