// The item list: eighteen icons in rows of four, each picture fitted to its icon by their masks,
// black until owned and unlocked for good by the purchase event; hidden while a popup it opened
// covers it; its icons drawn for the first time a few per update.

#include <gtest/gtest.h>

#include <memory>

#include "../../support/GameFixture.h"
#include "../../support/MaskBounds.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Container.h"
#include "runtime/display/InputEvents.h"
#include "veskapplib/scene/GameScene.h"
#include "veskapplib/scene/SceneManager.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/data/ItemData.h"
#include "wq/game/DataManager.h"
#include "wq/game/Item.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/item/ItemIcon.h"
#include "wq/item/ItemListWindow.h"
#include "wq/item/ItemPurchaseScene.h"

using namespace wq;
using testsupport::maskIn;

namespace {

// The id travels as std::any, so a test can also send a wrong type or nothing at all. The
// listeners run inside dispatchEvent: the tests look at the icons straight after this call, with
// no frame in between.
void sendPurchase(std::any id) {
    vesk::CustomDataEvent e(ItemPurchaseScene::ITEM_PURCHASE, std::move(id));
    vesk::EventManager::instance().dispatchEvent(e);
}

// The list and the item detail registered over a plain base scene, as the game registers
// them at start-up.
class ItemListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Items 4 and 9 must be owned before the window is built, because several tests look at
        // the icons without ever opening the list.
        for (int id : {4, 9}) DataManager::getHelpItem(id);
        base = std::make_shared<vesk::GameScene>();
        window = std::make_shared<ItemListWindow>();
        detail = std::make_shared<ItemDetailScene>();
        for (const std::shared_ptr<vesk::GameScene>& s : {base, std::shared_ptr<vesk::GameScene>(window),
                                                            std::shared_ptr<vesk::GameScene>(detail)})
            vesk::SceneManager::registerScene(s);
        vesk::SceneManager::start<vesk::GameScene>({}, false);
    }
    // The single frame already draws the first batch of icons, which the test of the first
    // drawings counts as update 1.
    void open() {
        vesk::SceneManager::start<ItemListWindow>();
        game.runFrames(1);
    }
    // Ids count from 1 and the list from 0, so id 18 is entry 17. An id outside the list makes
    // at() throw instead of reading past the end.
    ItemIcon& icon(int id) const { return *window->itemList().at(static_cast<size_t>(id - 1)); }
    std::shared_ptr<vesk::GameScene> top() const { return vesk::SceneManager::currentScene(); }

    // Declared first, so it is built before the scenes and outlives the pointers to them: members
    // are destroyed in reverse order.
    testsupport::GameFixture game;
    std::shared_ptr<vesk::GameScene> base;
    std::shared_ptr<ItemListWindow> window;
    std::shared_ptr<ItemDetailScene> detail;
};

TEST_F(ItemListTest, EighteenIconsInRowsOfFourEightyFiveApart) {
    ASSERT_EQ(window->itemList().size(), static_cast<size_t>(ItemData::MAX));
    EXPECT_EQ(window->x(), 240);
    EXPECT_EQ(window->y(), 427);
    struct Place {
        int id;
        double x, y;
    };
    // With n = id - 1, the column is n % 4 and the row n / 4, both times 85. Item 18 gives n = 17,
    // column 1 and row 4, hence (85, 340). Items 4 and 5 show the turn of a row, 17 and 18 the
    // short last one.
    for (const Place& p : {Place{1, 0, 0}, Place{4, 255, 0}, Place{5, 0, 85}, Place{16, 255, 255}, Place{17, 0, 340},
                           Place{18, 85, 340}}) {
        EXPECT_EQ(icon(p.id).x(), p.x) << p.id;
        EXPECT_EQ(icon(p.id).y(), p.y) << p.id;
        EXPECT_EQ(icon(p.id).parent(), &window->layer()) << p.id;
    }
    for (int id = 1; id <= ItemData::MAX; ++id) {
        EXPECT_EQ(icon(id).itemID(), id);
        EXPECT_EQ(icon(id).item().currentFrame(), id) << "the picture of its own item";
    }
}

TEST_F(ItemListTest, EachPictureIsFittedToItsIconByTheMasks) {
    for (int id : {1, 7, 18}) {
        const ItemIcon& i = icon(id);
        // Both masks are measured in the icon's own coordinates, so the two rectangles compare
        // directly whatever scale the picture was given. The tolerance only absorbs rounding from
        // that scaling.
        const rt::Rect area = maskIn(i.iconMask(), i);
        const rt::Rect picture = maskIn(*i.item().iconMask(), i);
        EXPECT_NEAR(picture.x, 0, 1e-9) << id << ": the mask's corner at the icon's origin";
        EXPECT_NEAR(picture.y, 0, 1e-9) << id;
        EXPECT_NEAR(picture.width, area.width, 1e-9) << id;
        EXPECT_NEAR(picture.height, area.height, 1e-9) << id;
        EXPECT_EQ(i.item().mask(), i.item().iconMask()) << id << ": masked by its own mask";
        EXPECT_FALSE(i.iconMask().visible());
    }
}

TEST_F(ItemListTest, OwnedItemsAreInColourAndTheOthersBlackWithoutATapListener) {
    for (int id = 1; id <= ItemData::MAX; ++id) {
        const bool owned = id == 4 || id == 9;
        EXPECT_EQ(icon(id).silhouette(), !owned) << id;
        EXPECT_EQ(icon(id).item().colorTransform(), owned ? rt::ColorTransform{} : rt::ColorTransform::black()) << id;
        EXPECT_EQ(icon(id).hasEventListener(rt::PointerEvent::CLICK), owned) << id;
    }
}

TEST_F(ItemListTest, ThePurchaseEventUnlocksItsIconAtOnceAndForGood) {
    sendPurchase(5);
    EXPECT_FALSE(icon(5).silhouette()) << "without the list being opened";
    EXPECT_TRUE(icon(5).item().colorTransform().isIdentity());
    EXPECT_TRUE(icon(6).silhouette());

    // The revision shows whether anything was touched, which the colour alone could not. Both ways
    // in are tried, the event and a direct setBlack(false).
    const uint64_t before = icon(5).revision();
    sendPurchase(5);
    icon(5).setBlack(false);
    EXPECT_EQ(icon(5).revision(), before) << "unlocking an unlocked icon changes nothing";

    // 0 and 19 lie just outside the ids 1 to 18, the string has the wrong type and the last any is
    // empty. None may throw out of the dispatch or change an icon, so just 4, 5 and 9 stay
    // unlocked.
    for (const std::any& odd : {std::any(0), std::any(19), std::any(std::string("5")), std::any()}) sendPurchase(odd);
    for (int id = 1; id <= ItemData::MAX; ++id)
        EXPECT_EQ(icon(id).silhouette(), id != 4 && id != 5 && id != 9) << id << ": no id, no change";
}

TEST_F(ItemListTest, AnUnlockedIconOpensItsDetailWhichHidesTheListUntilItCloses) {
    open();
    game.runFrames(4);
    ASSERT_EQ(top(), window);
    game.tapOn(icon(2));
    game.runFrames(1);
    EXPECT_EQ(top(), window) << "a locked icon opens nothing";

    game.tapOn(icon(9));
    game.runFrames(1);
    ASSERT_EQ(top(), detail);
    EXPECT_EQ(detail->data()->id, 9);
    // The list is hidden and paused, not closed: once the detail is popped, the same window is on
    // top again, visible and running.
    EXPECT_FALSE(window->visible());
    EXPECT_TRUE(window->paused());

    detail->pop();
    game.runFrames(1);
    EXPECT_EQ(top(), window);
    EXPECT_TRUE(window->visible());
    EXPECT_FALSE(window->paused());
}

TEST_F(ItemListTest, ATapBesideTheWindowClosesIt) {
    open();
    // The point has the window's own x and lies 393 below its y of 427, so only the height puts
    // this tap outside.
    game.tap(240, 820);
    game.runFrames(1);
    EXPECT_EQ(top(), base);
}

// The first opening draws a few new icons an update, in item order; later openings find them
// drawn.
TEST_F(ItemListTest, IconsAreDrawnForTheFirstTimeAFewPerUpdate) {
    open();
    // The bound gives one round for each batch, the last partly filled one included. With batches
    // of 4, for example, 20 < 22 lets round 5 run and 24 < 22 stops round 6.
    for (int update = 1; update * ItemListWindow::FIRST_DRAWINGS_PER_UPDATE < ItemData::MAX + ItemListWindow::FIRST_DRAWINGS_PER_UPDATE;
         ++update) {
        // The cap matters in the last round: batches of 4 would give 20 after five updates, but
        // there are 18 icons.
        const int drawn = std::min(ItemData::MAX, update * ItemListWindow::FIRST_DRAWINGS_PER_UPDATE);
        for (int id = 1; id <= ItemData::MAX; ++id)
            EXPECT_EQ(window->window().isDrawn(icon(id)), id <= drawn) << "update " << update << ", item " << id;
        // The frame comes after the checks because open() has already run the first update.
        game.runFrames(1);
    }
    window->pop();
    game.runFrames(1);
    // One frame is enough this time, since the icons keep their drawings while the list is closed.
    open();
    for (int id = 1; id <= ItemData::MAX; ++id) EXPECT_TRUE(window->window().isDrawn(icon(id))) << id;
}

TEST(ItemIcon, AnIdOutsideTheCatalogueIsRefused) {
    testsupport::GameFixture game;
    // 0 and 19 test both ends of the range, and -1 a negative id. The constructor itself has to
    // throw, so no icon exists without an item.
    for (int id : {0, 19, -1}) EXPECT_THROW(ItemIcon{id}, std::invalid_argument) << id;
}

}  // namespace
