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
#include "../../support/GoldenImage.h"

namespace sheet {
namespace {

const std::string ASSETS = MUNYARI_ASSET_DIR;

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
    const bool update = testsupport::GoldenImage::updating();
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        const std::string golden = std::string(MUNYARI_TEST_DIR) + "/golden/" + s.name + ".png";
        const auto actual = ContactSheet(library, s.options).render();
        if (update) {
            actual->writePng(golden);
            continue;
        }
        EXPECT_EQ(testsupport::GoldenImage::compare(*actual, golden, s.name), "");
    }
    if (update) GTEST_SKIP() << "golden sheets written to tests/golden/";
}

}  // namespace
}  // namespace sheet
