// The item list on the real start-up: opened from the counter's and the walk's item buttons and
// closed by a tap beside it, an item bought at the shop unlocked at once, and the detail of an
// owned item taking the list's place until it closes. The pictures of each moment go to the test
// output folder (items/), to be looked at.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../support/CounterFixture.h"
#include "../../support/LaunchFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "wq/data/ItemData.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/game/DataManager.h"
#include "wq/game/Item.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/item/ItemIcon.h"
#include "wq/item/ItemListWindow.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/sampo/SampoScene.h"
#include "wq/scroll/ItemPage.h"
#include "wq/scroll/ScrollTable.h"

using testsupport::Launch;
using wq::DataManager;
using wq::ItemData;
using wq::ItemListWindow;

namespace {

std::shared_ptr<ItemListWindow> list() { return vesk::SceneManager::getScene<ItemListWindow>(); }
wq::ItemIcon& icon(int id) { return *list()->itemList().at(static_cast<size_t>(id - 1)); }
std::shared_ptr<wq::ScrollTable> table() {
    auto gacha = std::dynamic_pointer_cast<rt::Container>(wq::Title::instance()->getChildByName("gacha"));
    return std::dynamic_pointer_cast<wq::ScrollTable>(gacha->getChildByName("container"));
}

class ItemList : public testsupport::LaterLaunchAtTheCounter {
protected:
    ItemList() : LaterLaunchAtTheCounter(4) {}

    // The list as the player finds it once its blind has come in.
    void openFrom(const rt::DisplayObject& button) {
        game->tapOn(button);
        ASSERT_TRUE(game->onTop<ItemListWindow>());
        game->runSeconds(1);
    }
    // A tap beside the window on top.
    void tapBeside() {
        game->tap(20, 20);
        game->runSeconds(0.6);
    }

    void look(const std::string& name) { game->look(std::string(MUNYARI_TEST_OUTPUT_DIR) + "/items", name); }
};

TEST_F(ItemList, OpensFromTheCounterAndTheWalkAndClosesByATapBesideIt) {
    const wq::UILayer& ui = *wq::UILayer::instance();
    EXPECT_TRUE(ui.itemBtn().visible());
    EXPECT_TRUE(ui.bonusBtn().visible());
    openFrom(ui.itemBtn());
    EXPECT_FALSE(ui.visible()) << "the counter's buttons wait under the popup";
    look("empty");
    for (int id = 1; id <= ItemData::MAX; ++id) EXPECT_TRUE(icon(id).silhouette()) << id;
    tapBeside();
    EXPECT_TRUE(game->onTop<wq::Title>());
    EXPECT_TRUE(ui.visible());
    EXPECT_TRUE(ui.itemBtn().visible());

    game->tapOn(ui.sampoBtn());
    ASSERT_TRUE(game->runUntil([&] { return game->onTop<wq::SampoScene>(); }, 1));
    game->runSeconds(0.6);
    const wq::SampoScene& walk = *wq::SampoScene::instance();
    EXPECT_TRUE(walk.itemListBtn().visible());
    EXPECT_TRUE(walk.libBtn().visible());
    EXPECT_TRUE(walk.menuBtn().visible());
    openFrom(walk.itemListBtn());
    tapBeside();
    EXPECT_TRUE(game->onTop<wq::SampoScene>());
}

// Bought at the shop while the list is closed: the icon is in colour before the list opens.
TEST_F(ItemList, AnItemBoughtAtTheShopIsUnlockedAtOnce) {
    const auto shop = table();
    ASSERT_GE(shop->table().size(), 2u) << "this launch's shop has an item";
    const auto page = std::dynamic_pointer_cast<wq::ItemPage>(shop->table()[1]);
    const int id = page->itemID();
    Launch::setCoins(ItemData::getItemData(id)->price);
    game->tapOn(*shop->rightBtn());
    game->runSeconds(1);
    game->tapOn(page->item());
    ASSERT_TRUE(game->onTop<wq::ItemPurchaseScene>());
    game->runSeconds(1);
    ASSERT_TRUE(icon(id).silhouette());
    game->tapOn(vesk::SceneManager::getScene<wq::ItemPurchaseScene>()->yes());
    EXPECT_FALSE(icon(id).silhouette()) << "unlocked by the purchase itself";
    EXPECT_TRUE(icon(id).item().colorTransform().isIdentity());
    game->runSeconds(1);

    openFrom(wq::UILayer::instance()->itemBtn());
    for (int other = 1; other <= ItemData::MAX; ++other) EXPECT_EQ(icon(other).silhouette(), other != id) << other;
    look("one_bought");
}

TEST_F(ItemList, TheDetailOfAnOwnedItemTakesTheListsPlaceUntilItCloses) {
    for (int id : {2, 5, 11, 18}) DataManager::getHelpItem(id);
    relaunch();
    for (int id = 1; id <= ItemData::MAX; ++id)
        EXPECT_EQ(icon(id).silhouette(), id != 2 && id != 5 && id != 11 && id != 18) << id << ": as owned at the launch";
    openFrom(wq::UILayer::instance()->itemBtn());
    look("partly_filled");
    game->tapOn(icon(3));
    EXPECT_TRUE(game->onTop<ItemListWindow>()) << "a locked icon opens nothing";

    game->tapOn(icon(5));
    ASSERT_TRUE(game->onTop<wq::ItemDetailScene>());
    EXPECT_EQ(vesk::SceneManager::getScene<wq::ItemDetailScene>()->data()->id, 5);
    EXPECT_FALSE(list()->visible()) << "the detail replaces the list on screen";
    game->runSeconds(1);
    look("detail_over_the_list");
    tapBeside();
    ASSERT_TRUE(game->onTop<ItemListWindow>());
    EXPECT_TRUE(list()->visible()) << "and the list comes back when it closes";
    EXPECT_FALSE(wq::UILayer::instance()->visible()) << "still over the counter";
    tapBeside();
    EXPECT_TRUE(game->onTop<wq::Title>());
}

}  // namespace
