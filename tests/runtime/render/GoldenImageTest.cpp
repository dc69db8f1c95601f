// The fixture library's scene rendered headless and compared with tests/golden/runtime_fixture.png.
//
// After an intended change of the picture, regenerate the golden image and look at it:
//   MUNYARI_UPDATE_GOLDEN=1 ./runtime_render_tests --gtest_filter='GoldenImage.*'
//
// Tolerance: a pixel matches when every channel (premultiplied, the picture is opaque) differs by
// at most 8; at least 99.5% of the pixels must match. That absorbs small rasteriser and font
// version drift, not a missing or misplaced element. On failure the actual picture and a diff
// (mismatches in red over a faded expected picture) are written to MUNYARI_TEST_OUTPUT_DIR.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

constexpr int TOLERANCE = 8;
constexpr double MIN_MATCHING = 0.995;

const std::string GOLDEN = std::string(MUNYARI_TEST_DIR) + "/golden/runtime_fixture.png";
const std::string LIBRARY = std::string(MUNYARI_TEST_DIR) + "/fixtures/golden/library.json";

uint32_t pixel(const BitmapData& image, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(image.surface()) + y * cairo_image_surface_get_stride(image.surface());
    return reinterpret_cast<const uint32_t*>(row)[x];
}

bool channelsNear(uint32_t p, uint32_t q) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((p >> shift) & 0xFF), b = static_cast<int>((q >> shift) & 0xFF);
        if (std::abs(a - b) > TOLERANCE) return false;
    }
    return true;
}

// Everything the fixture library cannot say (colour transforms, filters, masks) is set here
// on the children it names.
std::shared_ptr<BitmapData> renderFixture() {
    const auto library = Library::load(LIBRARY);
    const auto scene = library->createAs<Clip>("Golden");
    scene->getChildByName("tinted")->setColorTransform(ColorTransform::tint(0x3A7BD5, 0.6));
    scene->getChildByName("silhouette")->setColorTransform(ColorTransform::black());
    scene->getChildByName("blurred")->setFilters({BlurFilter{10, 10, BlurFilter::MEDIUM}});
    scene->getChildByName("masked")->setMask(scene->getChildByName("maskShape"));
    scene->child<Clip>("walker")->gotoAndStop("middle");
    return Renderer::snapshot(*scene, static_cast<int>(library->stageWidth()), static_cast<int>(library->stageHeight()),
                              Matrix{}, 0xFF000000 | library->stageColor());
}

void writeFailureImages(const BitmapData& actual, const BitmapData& expected) {
    const std::filesystem::path dir = MUNYARI_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    actual.writePng((dir / "runtime_fixture.actual.png").string());
    BitmapData diff(actual.width(), actual.height());
    cairo_surface_flush(diff.surface());
    for (int y = 0; y < actual.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(diff.surface()) +
                                                y * cairo_image_surface_get_stride(diff.surface()));
        for (int x = 0; x < actual.width(); ++x) {
            const uint32_t e = pixel(expected, x, y);
            const uint32_t grey = ((((e >> 16) & 0xFF) + ((e >> 8) & 0xFF) + (e & 0xFF)) / 3) / 4 + 190;
            row[x] = channelsNear(pixel(actual, x, y), e) ? (0xFF000000 | grey << 16 | grey << 8 | grey) : 0xFFFF0000;
        }
    }
    cairo_surface_mark_dirty(diff.surface());
    diff.writePng((dir / "runtime_fixture.diff.png").string());
}

TEST(GoldenImage, FixtureSceneMatchesTheCommittedPicture) {
    ASSERT_TRUE(TextField::hasFontFamily("Klee One")) << "the fixture's text needs the Klee One font (fonts-klee)";
    const auto actual = renderFixture();
    if (std::getenv("MUNYARI_UPDATE_GOLDEN")) {
        actual->writePng(GOLDEN);
        GTEST_SKIP() << "golden image written to " << GOLDEN;
    }
    ASSERT_TRUE(std::filesystem::exists(GOLDEN)) << GOLDEN << " is missing; see the top of this file";
    const auto expected = BitmapData::fromPng(GOLDEN);
    ASSERT_EQ(actual->width(), expected->width());
    ASSERT_EQ(actual->height(), expected->height());
    cairo_surface_flush(expected->surface());
    long matching = 0;
    const long total = static_cast<long>(actual->width()) * actual->height();
    for (int y = 0; y < actual->height(); ++y)
        for (int x = 0; x < actual->width(); ++x) matching += channelsNear(pixel(*actual, x, y), pixel(*expected, x, y));
    const double share = static_cast<double>(matching) / total;
    if (share < MIN_MATCHING) writeFailureImages(*actual, *expected);
    EXPECT_GE(share, MIN_MATCHING) << (total - matching) << " of " << total << " pixels differ by more than "
                                   << TOLERANCE << "; actual and diff images are in " << MUNYARI_TEST_OUTPUT_DIR;
}

// The golden picture is only worth its tolerance if rendering is exactly repeatable.
TEST(GoldenImage, RenderingTheFixtureTwiceGivesIdenticalPixels) {
    const auto first = renderFixture();
    const auto second = renderFixture();
    long differing = 0;
    for (int y = 0; y < first->height(); ++y)
        for (int x = 0; x < first->width(); ++x) differing += pixel(*first, x, y) != pixel(*second, x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace rt
