// Which entries of a list are in the display: those in its window, new ones joining a few an
// update, while the layer keeps the height of the whole list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "wq/scroll/ListWindow.h"

namespace {

constexpr double BOX = 300;
constexpr double ROW = 100;
constexpr int ROWS = 10;

// Ten entries 80 high, one a row of 100 units, seen through a window 300 high.
class ListWindowTest : public ::testing::Test {
protected:
    void build(int firstDrawings) {
        window = std::make_unique<wq::ListWindow>(BOX, firstDrawings);
        for (int r = 0; r < ROWS; ++r) {
            auto entry = std::make_shared<rt::Shape>();
            entry->fillRect({0, 0, 50, 80}, 0x808080);
            entry->setY(r * ROW);
            layer.addChild(entry);
            entries.push_back(entry);
            window->add(entry, layer, [this, r] { firstDrawn.push_back(r); });
        }
    }
    // The rows in the display.
    std::vector<int> shown() const {
        std::vector<int> rows;
        for (int r = 0; r < ROWS; ++r)
            if (window->isDrawn(*entries[static_cast<size_t>(r)])) rows.push_back(r);
        return rows;
    }

    rt::Container layer;
    std::vector<std::shared_ptr<rt::Shape>> entries;
    std::unique_ptr<wq::ListWindow> window;
    std::vector<int> firstDrawn;
};

TEST_F(ListWindowTest, OnlyEntriesInTheWindowAreInTheLayerWhichKeepsTheWholeListsHeight) {
    build(ROWS);
    const double height = layer.height();
    EXPECT_EQ(height, (ROWS - 1) * ROW + 80);
    struct Case {
        double layerY;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {0, {0, 1, 2}},         // row 3 starts where the window ends
        {-20, {0, 1, 2, 3}},
        {-80, {1, 2, 3}},       // row 0 ends where the window starts
        {-720, {7, 8, 9}},
        {150, {0, 1}},          // pulled past the top
        {-2000, {}},
    };
    for (const Case& c : cases) {
        window->update(c.layerY);
        EXPECT_EQ(shown(), c.rows) << "layer at " << c.layerY;
        EXPECT_EQ(layer.height(), height);
    }
    EXPECT_EQ(layer.numChildren(), 1) << "out of view, only the list's extent stays";
}

TEST_F(ListWindowTest, EntriesComeIntoViewForTheFirstTimeAFewAnUpdateInTheirOrder) {
    build(2);
    window->update(0);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
    window->update(0);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(firstDrawn, (std::vector<int>{0, 1, 2}));

    window->update(-500);  // rows 5 to 7, all new
    EXPECT_EQ(shown(), (std::vector<int>{5, 6}));
    window->update(0, false);  // back at the top, with no first drawings allowed
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2})) << "entries drawn before come back at once";
    window->update(-500, false);
    EXPECT_EQ(shown(), (std::vector<int>{5, 6}));
    window->update(-500);
    EXPECT_EQ(shown(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(firstDrawn, (std::vector<int>{0, 1, 2, 5, 6, 7})) << "each entry's preparation runs once";
}

}  // namespace
