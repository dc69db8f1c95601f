// The contact sheets of the three collections, drawn from the real asset library and compared
// with the committed pictures tests/golden/collection_*.png.
//
// After an intended change of the art (tools/artgen), regenerate them and look at every one:
//   MUNYARI_UPDATE_GOLDEN=1 ./contactsheet_core_sheets_tests --gtest_filter='CollectionSheets.*'
//
// Tolerance as for the runtime's golden image: a pixel matches when every channel differs by at
// most 8, and at least 99.5% of the pixels must match. On failure the actual sheet and a diff
// (mismatches in red over a faded expected sheet) are written to MUNYARI_TEST_OUTPUT_DIR.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ContactSheet.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"

namespace sheet {
namespace {

constexpr int TOLERANCE = 8;
constexpr double MIN_MATCHING = 0.995;

const std::string ASSETS = MUNYARI_ASSET_DIR;

uint32_t pixel(const rt::BitmapData& image, int x, int y) {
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

void writeFailureImages(const std::string& name, const rt::BitmapData& actual, const rt::BitmapData& expected) {
    const std::filesystem::path dir = MUNYARI_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    actual.writePng((dir / (name + ".actual.png")).string());
    rt::BitmapData diff(actual.width(), actual.height());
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
    diff.writePng((dir / (name + ".diff.png")).string());
}

struct Sheet {
    const char* name;
    SheetOptions options;
};

SheetOptions cards(SheetOptions::Grids grids, const std::string& pages = "") {
    SheetOptions o;
    o.clip = "NetaImage";
    o.boxWidth = o.boxHeight = 300;
    o.under = "NetaFrame";
    o.underFrames = framesFromJson(ASSETS + "/data/cards.json", "cards", "rare");
    o.grids = grids;
    o.pagesChild = pages;
    o.cellPixels = pages.empty() ? 80 : 120;
    o.columns = pages.empty() ? 10 : 6;
    return o;
}

SheetOptions collection(const std::string& clip, double width, double height, int columns) {
    SheetOptions o;
    o.clip = clip;
    o.boxWidth = width;
    o.boxHeight = height;
    o.grids = SheetOptions::Grids::Both;
    o.cellPixels = 96;
    o.columns = columns;
    return o;
}

TEST(CollectionSheets, MatchTheCommittedPictures) {
    ASSERT_TRUE(rt::TextField::hasFontFamily("Klee One")) << "the pictures' words need the Klee One font (fonts-klee)";
    ASSERT_TRUE(rt::TextField::hasFontFamily("Noto Sans CJK JP")) << "the cell numbers need fonts-noto-cjk";
    const auto library = rt::Library::load(ASSETS + "/library.json");
    const Sheet sheets[] = {
        {"collection_cards", cards(SheetOptions::Grids::Colour)},
        {"collection_cards_silhouettes", cards(SheetOptions::Grids::Silhouettes)},
        {"collection_card_pages", cards(SheetOptions::Grids::Both, "image")},
        {"collection_items", collection("Item", 160, 160, 9)},
        {"collection_people", collection("PersonImage", 200, 280, 13)},
    };
    const bool update = std::getenv("MUNYARI_UPDATE_GOLDEN") != nullptr;
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        const std::string golden = std::string(MUNYARI_TEST_DIR) + "/golden/" + s.name + ".png";
        const auto actual = ContactSheet(library, s.options).render();
        if (update) {
            actual->writePng(golden);
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing; see the top of this file";
        const auto expected = rt::BitmapData::fromPng(golden);
        ASSERT_EQ(actual->width(), expected->width());
        ASSERT_EQ(actual->height(), expected->height());
        cairo_surface_flush(expected->surface());
        long matching = 0;
        const long total = static_cast<long>(actual->width()) * actual->height();
        for (int y = 0; y < actual->height(); ++y)
            for (int x = 0; x < actual->width(); ++x) matching += channelsNear(pixel(*actual, x, y), pixel(*expected, x, y));
        const double share = static_cast<double>(matching) / total;
        if (share < MIN_MATCHING) writeFailureImages(s.name, *actual, *expected);
        EXPECT_GE(share, MIN_MATCHING) << (total - matching) << " of " << total << " pixels differ by more than "
                                       << TOLERANCE << "; actual and diff images are in " << MUNYARI_TEST_OUTPUT_DIR;
    }
    if (update) GTEST_SKIP() << "golden sheets written to tests/golden/";
}

}  // namespace
}  // namespace sheet
