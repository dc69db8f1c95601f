// The contact sheet on a small fixture library: three entries (the second holding a two-page
// clip named "image") over an under clip of two colours, so every cell can be probed.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContactSheet.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"

namespace sheet {
namespace {

// Pixels are compared as whole 0xAARRGGBB values with no tolerance, so a colour matches only when
// it is fully opaque (alpha FF) and exact.
constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, YELLOW = 0xFFFFFF00;
constexpr uint32_t WHITE = 0xFFFFFFFF, CYAN = 0xFF00FFFF, BLACK = 0xFF000000;

// The library is loaded on the first call and then shared by the tests that ask for it. They get
// it as const, so one test cannot change what the next one draws.
std::shared_ptr<const rt::Library> fixture() {
    static const auto lib = rt::Library::load(std::string(MUNYARI_TEST_DIR) + "/fixtures/contactsheet/library.json");
    return lib;
}

// These options are valid as they stand, and each test changes only the fields it is about. Three
// entries in two columns leave the last cell on a row of its own, which the layout checks rely on.
SheetOptions fixtureOptions() {
    SheetOptions o;
    o.clip = "Entries";
    o.boxWidth = 10;
    o.boxHeight = 10;
    o.under = "Under";
    // One under frame per entry, in entry order and counted from 1. The middle entry gets the
    // other colour, so a sheet that ignored the list would show in the probes.
    o.underFrames = {1, 2, 1};
    o.cellPixels = 40;
    o.columns = 2;
    return o;
}

// The picture fills the left half of each box, the under clip shows in the right half.
uint32_t leftOf(const ContactSheet& s, const rt::BitmapData& image, size_t cell, int grid) {
    // The probe sits a quarter of the way across and half way down, well inside the left half, so
    // the box's edges do not affect it. In a box 40 pixels wide it reads 10 pixels from the left.
    // Grid 0 is the first one drawn and grid 1 the one below it.
    const rt::Rect box = s.boxOf(cell, grid);
    return image.getPixel32(static_cast<int>(box.x + box.width * 0.25), static_cast<int>(box.y + box.height * 0.5));
}
uint32_t rightOf(const ContactSheet& s, const rt::BitmapData& image, size_t cell, int grid) {
    // Three quarters across is the middle of the half that the picture leaves open, so this reads
    // the under clip.
    const rt::Rect box = s.boxOf(cell, grid);
    return image.getPixel32(static_cast<int>(box.x + box.width * 0.75), static_cast<int>(box.y + box.height * 0.5));
}

TEST(ContactSheet, DrawsEachFrameOverItsOwnUnderFrameAndTheSameCellsBlackBelow) {
    SheetOptions o = fixtureOptions();
    o.grids = SheetOptions::Grids::Both;
    const ContactSheet s(fixture(), o);
    // Fatal, because the cells are indexed below.
    ASSERT_EQ(s.cells().size(), 3u);
    const auto image = s.render();
    // The probes take their coordinates from the sheet's layout and read them from the image, so
    // the two sizes have to agree before any pixel means something.
    ASSERT_EQ(image->width(), s.width());
    ASSERT_EQ(image->height(), s.height());
    struct Case { size_t cell; uint32_t picture, under; const char* why; };
    // The under colours follow the list {1, 2, 1}: white for cells 0 and 2, cyan for cell 1.
    const Case cases[] = {
        {0, RED, WHITE, "frame 1 over under frame 1"},
        {1, GREEN, CYAN, "frame 2 shows its page clip on page 1, over under frame 2"},
        {2, BLUE, WHITE, "frame 3 over under frame 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leftOf(s, *image, c.cell, 0), c.picture) << c.why;
        EXPECT_EQ(rightOf(s, *image, c.cell, 0), c.under) << c.why;
        EXPECT_EQ(leftOf(s, *image, c.cell, 1), BLACK) << c.why << ", black in the second grid";
        EXPECT_EQ(rightOf(s, *image, c.cell, 1), c.under) << c.why << ": the under clip keeps its colours";
    }
    // Cell 2 is in the last row of the first grid, so its lower edge is the lowest edge of that
    // grid's boxes.
    EXPECT_GT(s.boxOf(0, 1).y, s.boxOf(2, 0).y + s.boxOf(2, 0).height) << "the black grid lies below the first";
    EXPECT_EQ(s.boxOf(1, 0).y, s.boxOf(0, 0).y) << "two columns";
    EXPECT_GT(s.boxOf(2, 0).y, s.boxOf(0, 0).y) << "the third cell starts the second row";
}

// With a page child named, entries without that child drop out and the others give a cell for each
// page. Here three entries become two cells, both of entry 2. Cells are indexed from 0, while
// entries and pages count from 1.
TEST(ContactSheet, PagesGiveOneCellPerPageOfTheEntriesThatHoldThem) {
    SheetOptions o = fixtureOptions();
    o.pagesChild = "image";
    const ContactSheet s(fixture(), o);
    ASSERT_EQ(s.cells().size(), 2u);
    EXPECT_EQ(s.cells()[0].entry, 2);
    EXPECT_EQ(s.cells()[0].page, 1);
    EXPECT_EQ(s.cells()[1].entry, 2);
    EXPECT_EQ(s.cells()[1].page, 2);
    const auto image = s.render();
    EXPECT_EQ(leftOf(s, *image, 0, 0), GREEN);
    EXPECT_EQ(leftOf(s, *image, 1, 0), YELLOW);
    // The under frame belongs to the entry, so page 2 of entry 2 still lies over under frame 2,
    // which is cyan.
    EXPECT_EQ(rightOf(s, *image, 1, 0), CYAN);
}

// A grid's index is its place on the sheet and not its kind: silhouettes are grid 1 when both are
// drawn, but grid 0 when they are alone.
TEST(ContactSheet, SilhouettesAloneMakeOneBlackGrid) {
    SheetOptions o = fixtureOptions();
    o.grids = SheetOptions::Grids::Silhouettes;
    const ContactSheet s(fixture(), o);
    const auto image = s.render();
    for (size_t cell = 0; cell < 3; ++cell) EXPECT_EQ(leftOf(s, *image, cell, 0), BLACK) << cell;
    SheetOptions both = fixtureOptions();
    both.grids = SheetOptions::Grids::Both;
    EXPECT_LT(s.height(), ContactSheet(fixture(), both).height());
}

// The constructor itself must throw, since render is not called here. Each case spoils one field
// of valid options, so the message can only come from that field.
TEST(ContactSheet, RefusesWhatTheLibraryCannotShow) {
    struct Case { void (*change)(SheetOptions&); std::string message; };
    // The range for under frames comes from the under clip and not from the entries: frame 3 is
    // refused because Under has 2 frames, although Entries has 3.
    const Case cases[] = {
        {[](SheetOptions& o) { o.clip = "Nope"; }, "no clip \"Nope\" in the library"},
        {[](SheetOptions& o) { o.clip = "WhiteBox"; }, "no clip \"WhiteBox\" in the library"},
        {[](SheetOptions& o) { o.under = "Nope"; }, "no clip \"Nope\" in the library (the under clip)"},
        {[](SheetOptions& o) { o.underFrames = {1, 2}; }, "2 under frames for the 3 frames of Entries"},
        {[](SheetOptions& o) { o.underFrames = {1, 3, 1}; }, "under frame 3 is outside 1 to 2 of Under"},
        {[](SheetOptions& o) { o.pagesChild = "pages"; }, "no frame of Entries holds a clip \"pages\""},
        {[](SheetOptions& o) { o.boxHeight = 0; }, "the box must have a size"},
        {[](SheetOptions& o) { o.columns = 0; }, "the columns must be 1 to 100"},
        {[](SheetOptions& o) { o.cellPixels = 4; }, "the cell must be 8 to 1000 pixels"},
    };
    for (const Case& c : cases) {
        SheetOptions o = fixtureOptions();
        c.change(o);
        try {
            ContactSheet(fixture(), o);
            // Reached only when nothing was thrown. It does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// The cases write one after another to the same path, so each message can be compared with that
// path in front. Failures here are runtime_error, where the sheet's constructor throws
// invalid_argument.
TEST(FramesFromJson, ReadsOneFieldOfEveryEntryAndNamesWhatIsWrong) {
    const auto dir = std::filesystem::temp_directory_path() / "munyari-contactsheet-test";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "cards.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file) << R"({"cards": [{"rare": 1}, {"rare": 4}, {"rare": 2}]})";
    EXPECT_EQ(framesFromJson(file, "cards", "rare"), (std::vector<int>{1, 4, 2}));

    struct Case { std::string content, key, message; };
    // The index in a message counts from 0, so the second entry is cards[1]. A missing field reads
    // the same as one of the wrong type, and so does a missing list.
    const Case cases[] = {
        {R"({"cards": [{"rare": 1}, {"rare": "gold"}]})", "cards", file + ": cards[1].rare: not a whole number"},
        {R"({"cards": [{"rare": 1}, {}]})", "cards", file + ": cards[1].rare: not a whole number"},
        {R"({"cards": {}})", "cards", file + ": no list \"cards\""},
        {R"({"items": []})", "cards", file + ": no list \"cards\""},
    };
    for (const Case& c : cases) {
        std::ofstream(file) << c.content;
        try {
            framesFromJson(file, c.key, "rare");
            ADD_FAILURE() << "accepted " << c.content;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    std::ofstream(file) << "{";
    try {
        framesFromJson(file, "cards", "rare");
        ADD_FAILURE() << "accepted broken JSON";
    } catch (const std::runtime_error& e) {
        // Only the start is compared, because what follows the prefix is the detail of the syntax
        // error. A result of 0 from rfind with position 0 means that the text begins with the
        // prefix.
        EXPECT_EQ(std::string(e.what()).rfind(file + ": not valid JSON: ", 0), 0u) << e.what();
    }
    // Removing the folder also sets up the last case: the same path now names no file.
    std::filesystem::remove_all(dir);
    try {
        framesFromJson(file, "cards", "rare");
        ADD_FAILURE() << "read a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), file + ": cannot read the file");
    }
}

}  // namespace
}  // namespace sheet
