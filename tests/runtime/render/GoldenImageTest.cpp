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
#include "../../support/GoldenImage.h"

namespace rt {
namespace {

const std::string GOLDEN = std::string(MUNYARI_TEST_DIR) + "/golden/runtime_fixture.png";
const std::string LIBRARY = std::string(MUNYARI_TEST_DIR) + "/fixtures/golden/library.json";

using testsupport::GoldenImage;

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

TEST(GoldenImage, FixtureSceneMatchesTheCommittedPicture) {
    ASSERT_TRUE(TextField::hasFontFamily("Klee One")) << "the fixture's text needs the Klee One font (fonts-klee)";
    const auto actual = renderFixture();
    if (GoldenImage::updating()) {
        actual->writePng(GOLDEN);
        GTEST_SKIP() << "golden image written to " << GOLDEN;
    }
    EXPECT_EQ(GoldenImage::compare(*actual, GOLDEN, "runtime_fixture"), "");
}

// The golden picture is only worth its tolerance if rendering is exactly repeatable.
TEST(GoldenImage, RenderingTheFixtureTwiceGivesIdenticalPixels) {
    const auto first = renderFixture();
    const auto second = renderFixture();
    long differing = 0;
    for (int y = 0; y < first->height(); ++y)
        for (int x = 0; x < first->width(); ++x) differing += GoldenImage::pixel(*first, x, y) != GoldenImage::pixel(*second, x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace rt
