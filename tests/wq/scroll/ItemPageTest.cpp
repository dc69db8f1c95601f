/*
 * Drives the table's shop page with taps, drags and purchase events, and checks what it shows and
 * which scenes it asks for. The fixture records the PUSH events of the shared EventManager in
 * pushes, so a test can tell which popup was requested and with what parameter. showShopPage has
 * to run before tapItem, because the tap is aimed at page 1 of the table it stored. Scene requests
 * are queued, so the EventManager must be ticked before a test can expect or rule them out.
 */
#include <any>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "runtime/display/TextField.h"
#include "veskapplib/scene/SceneEvent.h"
#include "veskapplib/scene/SceneManager.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "wq/game/Item.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/scroll/ItemPage.h"
#include "wq/scroll/ScrollTable.h"

namespace {

using wq::ItemPage;

// The shop page in its place: the table showing page 1.
class ItemPageTest : public tabletest::TableFixture {
protected:
    ItemPageTest() {
        vesk::SceneManager::registerScene(std::make_shared<wq::ItemPurchaseScene>());
        // The static_cast relies on this listener being registered for PUSH alone.
        onPush_ = rt::Listener([this](rt::Event& e) {
            const auto& push = static_cast<const vesk::SceneEvent&>(e);
            pushes.push_back({push.scene, push.param, push.blur});
        });
        vesk::EventManager::instance().addEventListener(vesk::SceneEvent::PUSH, onPush_);
    }
    ~ItemPageTest() override {
        // The listener captures this, while the event manager is shared beyond one test, so it
        // must come off before the fixture's members go.
        vesk::EventManager::instance().removeEventListener(vesk::SceneEvent::PUSH, onPush_);
        vesk::SceneManager::shutdown();
    }

    // Null when the strip's second page is not an ItemPage. Stocking comes before the table is
    // created, since that is what puts the item's page in the strip.
    std::shared_ptr<ItemPage> showShopPage(int itemID) {
        stockShopToday(itemID);
        table = library()->createAs<wq::ScrollTable>(wq::ScrollTable::SYMBOL);
        show(table);
        table->start(1);
        update();
        return std::dynamic_pointer_cast<ItemPage>(table->table().at(1));
    }
    // Dispatched at once, not queued: callers check the page straight afterwards without a tick.
    static void announcePurchase(int itemID) {
        vesk::CustomDataEvent e(wq::ItemPurchaseScene::ITEM_PURCHASE, itemID);
        vesk::EventManager::instance().dispatchEvent(e);
    }
    // Taps the middle of the item's picture box and delivers the queued scene requests.
    void tapItem() {
        // The box feeds tap directly, so its numbers have to be stage coordinates.
        const rt::Rect box = std::dynamic_pointer_cast<ItemPage>(table->table().at(1))->item().getBounds(nullptr);
        tap(box.x + box.width / 2, box.y + box.height / 2);
        update();
        vesk::EventManager::instance().tick(vesk::EventManager::kINFINITE);
    }

    std::shared_ptr<wq::ScrollTable> table;
    // What a request carried, copied out because the event is only borrowed during its dispatch.
    struct Push {
        std::shared_ptr<vesk::GameScene> scene;
        std::any param;
        bool blur;
    };
    std::vector<Push> pushes;

private:
    rt::Listener onPush_;
};

TEST_F(ItemPageTest, OffersTheItemAtItsPrice) {
    auto page = showShopPage(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->item().currentFrame(), 1);
    EXPECT_TRUE(page->item().visible());
    EXPECT_EQ(page->price().text(), "2500 C");
    EXPECT_FALSE(page->soldOut());
    snapshot(*table, "table_shop_page.png");

    // A second item shows that price and frame follow the id: item 5 has frame 5, as item 1 has
    // frame 1.
    auto dearer = showShopPage(5);
    EXPECT_EQ(dearer->price().text(), "23000 C");
    EXPECT_EQ(dearer->item().currentFrame(), 5);
}

// Every item, also one whose picture is a ring or a frame with nothing painted at its middle.
TEST_F(ItemPageTest, ATapOnTheItemOpensThePurchasePopupForItWithoutBlur) {
    for (int id = 1; id <= wq::ItemData::MAX; ++id) {
        pushes.clear();
        showShopPage(id);
        tapItem();
        ASSERT_EQ(pushes.size(), 1u) << "item " << id;
        EXPECT_NE(std::dynamic_pointer_cast<wq::ItemPurchaseScene>(pushes[0].scene), nullptr);
        // any_cast throws unless the parameter is exactly an int, so its type is checked too.
        EXPECT_EQ(std::any_cast<int>(pushes[0].param), id);
        EXPECT_FALSE(pushes[0].blur);
    }
}

// The strip's pages take no pointer input while it is dragged, so the release clicks nothing.
TEST_F(ItemPageTest, ADragThatBeganAndEndsOnTheItemOpensNothing) {
    showShopPage(1);
    const double y = TOP + 250;
    press(240, y);
    update();
    // 30 units out and back: press and release share one point, and only the movement between
    // tells this from a tap.
    move(270, y);
    update();
    move(240, y);
    update();
    release(240, y);
    update();
    vesk::EventManager::instance().tick(vesk::EventManager::kINFINITE);
    // Shows that a drag was recognised, so the empty pushes below do not come from lost input.
    EXPECT_EQ(dragStarts, 1);
    EXPECT_TRUE(pushes.empty());
}

TEST_F(ItemPageTest, ThePurchaseOfItsItemSellsThePageOutAndItOpensNothingMore) {
    auto page = showShopPage(1);
    announcePurchase(2);
    EXPECT_FALSE(page->soldOut()) << "another item was bought";

    announcePurchase(1);
    EXPECT_TRUE(page->soldOut());
    EXPECT_FALSE(page->item().visible());
    EXPECT_EQ(page->price().text(), ItemPage::SOLD_OUT_TEXT);
    EXPECT_EQ(table->table().size(), 2u) << "the page stays until the next launch";
    tapItem();
    EXPECT_TRUE(pushes.empty());
    snapshot(*table, "table_shop_page_sold_out.png");
}

TEST_F(ItemPageTest, AnItemOwnedAlreadyIsSoldOutFromTheStart) {
    // The item is acquired before the page exists, so no purchase event can have sold it out.
    wq::DataManager::getHelpItem(3);
    auto page = showShopPage(3);
    EXPECT_TRUE(page->soldOut());
    EXPECT_FALSE(page->item().visible());
    EXPECT_EQ(page->price().text(), ItemPage::SOLD_OUT_TEXT);
}

TEST_F(ItemPageTest, AnIdThatIsNoItemIsRefused) {
    // The ids just outside the valid range of 1 to MAX.
    for (int id : {0, wq::ItemData::MAX + 1}) {
        try {
            ItemPage page(id);
            ADD_FAILURE() << "item " << id << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("no item with id " + std::to_string(id)), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
