/*
 * Tests the gacha table as a whole: which pages it holds, how arrows, drags, flicks and long
 * presses move its strip, and who receives a tap on its touch area. A test stocks the shop if it
 * needs a known item, builds the table, feeds pointer input and lets updates run, since input and
 * easing take effect only there. It then compares the strip's x, the target page and the arrows.
 * The shop's record and Title::itemChangeFlag live outside the table, so they are set before it is
 * built.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Shape.h"
#include "veskapplib/button/AdvancedButton.h"
#include "wq/gacha/Title.h"
#include "wq/scroll/GachaPage.h"
#include "wq/scroll/ItemPage.h"
#include "wq/scroll/ScrollTable.h"

namespace {

using wq::ScrollTable;

class ScrollTableTest : public tabletest::TableFixture {
protected:
    // Built by the library, as the gacha scene's art builds it, and started on page 0.
    std::shared_ptr<ScrollTable> buildTable() {
        // Started only once it is on the stage; start(0) puts it on the machine page without
        // easing.
        auto built = library()->createAs<ScrollTable>(ScrollTable::SYMBOL);
        show(built);
        built->start(0);
        return built;
    }
    // Stocking must come first: the shop page is there, with item 1, because the table finds that
    // item as the day's.
    std::shared_ptr<ScrollTable> buildTableWithShopItem() {
        stockShopToday(1);
        return buildTable();
    }
    // Page n is at rest when this is -480 * n, so 0 is the machine page and -480 the shop page.
    double stripX() const { return table->scrollPage().x(); }
    bool leftShown() const { return table->leftBtn()->visible(); }
    bool rightShown() const { return table->rightBtn()->visible(); }

    // Null until a test assigns it; stripX, leftShown and rightShown need it set.
    std::shared_ptr<ScrollTable> table;
};

TEST_F(ScrollTableTest, HoldsTheMachinePageThenTheShopPageOfTheDaysItem) {
    table = buildTableWithShopItem();
    ASSERT_EQ(table->table().size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<wq::GachaPage>(table->table()[0]), nullptr);
    auto shop = std::dynamic_pointer_cast<wq::ItemPage>(table->table()[1]);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->itemID(), 1);
    EXPECT_EQ(shop->x(), 480);
    EXPECT_TRUE(std::dynamic_pointer_cast<wq::GachaPage>(table->table()[0])->libraryBtn()->visible())
        << "the machine page offers the card library";
}

TEST_F(ScrollTableTest, ANewDayOfTheShopRaisesTheItemChangeFlagAndTheSameDayDoesNot) {
    // The flag is static and keeps its value between tables, so it is lowered before each build to
    // show what that build does.
    wq::Title::itemChangeFlag = false;
    table = buildTable();
    EXPECT_TRUE(wq::Title::itemChangeFlag) << "a fresh record has no day yet";
    EXPECT_EQ(table->table().size(), 2u);

    wq::Title::itemChangeFlag = false;
    // Takes the first table out of the updates and off the stage, so that only the second one is
    // live; the shop's record stays.
    manager.clear();
    runtime.stage().removeChild(table.get());
    table = buildTable();
    EXPECT_FALSE(wq::Title::itemChangeFlag) << "a second launch on the same day";
}

TEST_F(ScrollTableTest, WithTwoPagesOnlyTheArrowTowardsTheOtherPageShows) {
    table = buildTableWithShopItem();
    EXPECT_FALSE(leftShown());
    EXPECT_TRUE(rightShown());
    update(6);
    snapshot(*table, "table_machine_page.png");

    tap(RIGHT_ARROW_X, ARROW_Y);
    settle();
    EXPECT_EQ(stripX(), -480);
    EXPECT_EQ(table->getPageNum(), 1);
    EXPECT_TRUE(leftShown());
    EXPECT_FALSE(rightShown());

    // On the last page the right arrow is hidden, so a tap at its place must leave the strip
    // alone.
    tap(RIGHT_ARROW_X, ARROW_Y);
    settle();
    EXPECT_EQ(stripX(), -480) << "the hidden right arrow is not there to tap";

    tap(LEFT_ARROW_X, ARROW_Y);
    settle();
    EXPECT_EQ(stripX(), 0);
    EXPECT_FALSE(leftShown());
    EXPECT_TRUE(rightShown());
}

// However far it was dragged, a release without a flick returns to the page the drag began on.
TEST_F(ScrollTableTest, ASlowDragOf400UnitsSpringsBackToPage0) {
    table = buildTableWithShopItem();
    press(440, DRAG_Y);
    update();
    // 80 moves of 5 units bring the finger from 440 to 40 and the strip to -400. That is nearer to
    // page 1 at -480 than to page 0, so a return to 0 shows that distance does not decide.
    for (int step = 1; step <= 80; ++step) {
        move(440 - 5 * step, DRAG_Y);
        update();
    }
    EXPECT_EQ(stripX(), -400) << "the strip follows the finger one to one";
    EXPECT_EQ(dragStarts, 1);

    release(40, DRAG_Y);
    update();
    EXPECT_EQ(dragEnds, 1);
    settle();
    EXPECT_EQ(stripX(), 0);
    EXPECT_EQ(table->getPageNum(), 0);
}

TEST_F(ScrollTableTest, AFlickStepsOnePageAndNeverPastTheLast) {
    table = buildTableWithShopItem();
    // The sign is the finger's direction: -1 moves it left and brings the next page, +1 goes back.
    flick(400, -1);
    settle();
    EXPECT_EQ(stripX(), -480);
    EXPECT_EQ(table->easingPage(), 1);

    flick(400, -1);
    // Checked before settling as well, because a target beyond the last page would already show
    // here.
    EXPECT_EQ(table->easingPage(), 1);
    settle();
    EXPECT_EQ(stripX(), -480);

    flick(80, +1);
    settle();
    EXPECT_EQ(stripX(), 0);
}

// The press on the arrow reaches the table too; the long press must not let it become a drag.
TEST_F(ScrollTableTest, HoldingTheRightArrowHeadsForPage1After8UpdatesAndDropsTheTableGesture) {
    table = buildTableWithShopItem();
    press(RIGHT_ARROW_X, ARROW_Y);
    // Seven updates are one short of a long press: no new target, no movement. The eighth sets
    // both off.
    update(7);
    EXPECT_EQ(table->easingPage(), 0);
    EXPECT_EQ(stripX(), 0);

    update();
    EXPECT_EQ(table->easingPage(), 1);
    EXPECT_LT(stripX(), 0) << "the strip starts moving on the same update";

    // The finger slides 200 units left while still down, far enough to drag the strip if the table
    // still followed this press.
    move(RIGHT_ARROW_X - 200, ARROW_Y);
    update();
    release(RIGHT_ARROW_X - 200, ARROW_Y);
    update();
    EXPECT_EQ(dragStarts, 0) << "the finger sliding off the arrow dragged the strip";
    settle();
    EXPECT_EQ(stripX(), -480);
}

TEST_F(ScrollTableTest, RestartingJumpsToPage0WithoutAnimation) {
    table = buildTableWithShopItem();
    flick(400, -1);
    // Two updates leave the strip on its way to page 1, so the restart has an easing to cut short.
    update(2);
    ASSERT_LT(stripX(), 0);

    table->start(0);
    EXPECT_EQ(stripX(), 0);
    EXPECT_FALSE(leftShown());
    EXPECT_TRUE(rightShown());
    // One more update shows that the old target is gone too; otherwise the strip would move off
    // again.
    update();
    EXPECT_EQ(stripX(), 0);
}

TEST_F(ScrollTableTest, PausingHidesBothArrowsAndUnpausingHeadsForTheNearestPage) {
    table = buildTableWithShopItem();
    table->setPaused(true);
    EXPECT_FALSE(leftShown());
    EXPECT_FALSE(rightShown());

    // 300 units out, page 0 is 300 away and page 1 only 180, so unpausing heads for page 1.
    table->scrollPage().setX(-300);
    table->setPaused(false);
    EXPECT_EQ(table->easingPage(), 1);
    EXPECT_TRUE(leftShown());
    EXPECT_FALSE(rightShown());
    settle();
    EXPECT_EQ(stripX(), -480);
}

TEST_F(ScrollTableTest, WithoutAShopItemOnlyTheMachinePageIsShownAndADragSpringsBack) {
    // Owning every item from 1 to MAX leaves the shop nothing to offer, so the table has no second
    // page and the flag stays down even on a fresh record.
    for (int id = 1; id <= wq::ItemData::MAX; ++id) wq::DataManager::getHelpItem(id);
    wq::Title::itemChangeFlag = false;
    table = buildTable();
    EXPECT_EQ(table->table().size(), 1u);
    EXPECT_FALSE(wq::Title::itemChangeFlag);
    EXPECT_FALSE(leftShown());
    EXPECT_FALSE(rightShown());

    flick(400, -1);
    settle();
    EXPECT_EQ(stripX(), 0);
}

// The touch area lies in front of the counter: what lies beneath it (the shopkeeper) gets the
// taps, once, and the table keeps the drags. Paused, the table passes nothing on.
TEST_F(ScrollTableTest, ATapOnTheBareTouchAreaGoesToWhatLiesBeneathAndADragDoesNot) {
    auto beneath = std::make_shared<rt::Container>();
    auto fill = std::make_shared<rt::Shape>();
    fill->fillRect({0, 0, 480, 854}, 0x808080, 1);
    beneath->addChild(fill);
    // Added before the table, so it lies under it; it fills 480 by 854 and is hit wherever the
    // touch area passes a tap on.
    runtime.stage().addChild(beneath);
    table = buildTableWithShopItem();
    // The library button stands on this part of the counter; here the touch area is bare.
    std::dynamic_pointer_cast<wq::GachaPage>(table->table()[0])->libraryBtn()->setVisible(false);
    // Makes sure the point is bare touch area. With another target there, the click counts below
    // would say nothing about passing taps on.
    ASSERT_EQ(runtime.stage().hitTarget({440, DRAG_Y}), table->getChildByName("hit").get());
    int beneathClicks = 0, stageClicks = 0;
    rt::Listener onBeneath([&](rt::Event& e) {
        ++beneathClicks;
        EXPECT_EQ(e.target(), beneath.get()) << "the click is aimed at what lies beneath";
    });
    rt::Listener onStage([&](rt::Event&) { ++stageClicks; });
    beneath->addEventListener(rt::PointerEvent::CLICK, onBeneath);
    runtime.stage().addEventListener(rt::PointerEvent::CLICK, onStage);

    tap(440, DRAG_Y);
    update();
    EXPECT_EQ(beneathClicks, 1);
    // The click bubbles from beneath up to the stage. A count of 2 would mean the touch area's own
    // click had reached the stage as well.
    EXPECT_EQ(stageClicks, 1) << "heard once on the way up, not also from the touch area";

    // Pressed and released at one point, but moved away and back in between.
    press(440, DRAG_Y);
    update();
    // Goes 40 units left and returns to the point of the press, so comparing press and release
    // positions alone would take it for a tap.
    for (double x : {420, 400, 420, 440}) {
        move(x, DRAG_Y);
        update();
    }
    // The finger rests before the release, which keeps this case apart from the quick swipe that
    // follows.
    update(4);
    release(440, DRAG_Y);
    update();
    EXPECT_EQ(beneathClicks, 1) << "a drag that came back is no tap";

    // Released on the next update, before the table has told it from a tap.
    press(440, DRAG_Y);
    update();
    // No move is sent at all: the 40 units arrive with the release itself, which has to count both
    // as too far for a tap and as a flick.
    release(400, DRAG_Y);
    update();
    EXPECT_EQ(beneathClicks, 1) << "a quick swipe is no tap";
    settle();
    EXPECT_EQ(table->getPageNum(), 1) << "but a flick";

    // The swipe ended on page 1, so the table goes back to page 0 and the target is checked again
    // before the flick.
    table->start(0);
    ASSERT_EQ(runtime.stage().hitTarget({440, DRAG_Y}), table->getChildByName("hit").get());
    flick(440, -1);
    settle();
    EXPECT_EQ(table->getPageNum(), 1);
    EXPECT_EQ(beneathClicks, 1) << "a flick released on the touch area is no tap";

    // Pausing comes last, as the cases above need a table that responds.
    table->setPaused(true);
    tap(440, DRAG_Y);
    update();
    EXPECT_EQ(beneathClicks, 1) << "a paused table passes nothing on";
    // The listener captures locals of this test by reference, while the stage outlives the test
    // body.
    runtime.stage().removeEventListener(rt::PointerEvent::CLICK, onStage);
}

// What the table binds to is checked with its declaration (ArtDeclarationsTest).
TEST_F(ScrollTableTest, TheArrowsBobAndTheTouchAreaSpansTheCounter) {
    table = buildTableWithShopItem();
    // More than one frame is needed for an arrow to bob, and it must be playing without having
    // been told to by the test.
    for (auto* arrow : {table->leftBtn(), table->rightBtn()}) {
        EXPECT_GT(arrow->totalFrames(), 1) << arrow->name() << " is a looping clip";
        EXPECT_TRUE(arrow->isPlaying()) << arrow->name() << " bobs";
    }
    // 480 is the width of one page, so a drag can begin anywhere across it.
    EXPECT_EQ(table->child<rt::DisplayObject>("hit")->width(), 480);
    EXPECT_EQ(table->child<rt::DisplayObject>("hit")->height(), 560);
}

}  // namespace
