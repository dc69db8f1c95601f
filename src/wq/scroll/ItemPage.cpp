/*
 * Shows one shop item with its price and opens the purchase scene when the item or its hit area is
 * tapped. The page becomes sold out either at construction, when the item is already owned, or
 * later, when an ITEM_PURCHASE event carries its id.
 */
#include "wq/scroll/ItemPage.h"

#include <any>
#include <stdexcept>

#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "veskapplib/scene/SceneManager.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/game/DataManager.h"
#include "wq/game/Item.h"
#include "wq/item/ItemPurchaseScene.h"

namespace wq {

namespace {

const rt::ArtPart<Item> ITEM{"item"};
const rt::ArtPart<rt::DisplayObject> ITEM_HIT{"itemHit"};
const rt::ArtPart<rt::TextField> PRICE{"price"};

// An unknown id throws while the members are being initialised, so the constructor's body never
// runs and no listener is left on the shared event manager.
ItemData requireItem(int itemID) {
    auto data = ItemData::getItemData(itemID);
    if (!data) throw std::invalid_argument("ItemPage: no item with id " + std::to_string(itemID));
    return *data;
}

}  // namespace

rt::ArtDeclaration ItemPage::art() { return {SYMBOL, {ITEM, ITEM_HIT, PRICE}}; }

ItemPage::ItemPage(int itemID, std::string pageID)
    : vesk::BasePage(SYMBOL, std::move(pageID)),
      item_(requiredChild(ITEM)),
      itemHit_(requiredChild(ITEM_HIT)),
      price_(requiredChild(PRICE)),
      itemID_(itemID),
      data_(requireItem(itemID)) {
    item_->setItemID(itemID_);
    // A price of 300 shows as "300 C".
    price_->setText(std::to_string(data_.price) + " C");
    if (DataManager::checkHaveItemID(itemID_)) setSoldOut();

    onItemTap_ = rt::Listener([this](rt::Event&) { vesk::SceneManager::start<ItemPurchaseScene>(itemID_); });
    item_->addEventListener(rt::PointerEvent::CLICK, onItemTap_);
    itemHit_->addEventListener(rt::PointerEvent::CLICK, onItemTap_);
    onPurchase_ = rt::Listener([this](rt::Event& e) {
        // The event is broadcast, so each page compares the id with its own. The pointer form of
        // any_cast gives null for data that is not an int, and such an event is ignored instead of
        // throwing.
        const int* id = std::any_cast<int>(&e.as<vesk::CustomDataEvent>().data);
        if (id && *id == itemID_) setSoldOut();
    });
    vesk::EventManager::instance().addEventListener(ItemPurchaseScene::ITEM_PURCHASE, onPurchase_);
}

// onPurchase_ captures this page, so it must leave the shared event manager before the page is
// gone.
ItemPage::~ItemPage() { vesk::EventManager::instance().removeEventListener(ItemPurchaseScene::ITEM_PURCHASE, onPurchase_); }

// A hidden item takes no taps, so a sold-out page opens nothing.
void ItemPage::setSoldOut() {
    item_->setVisible(false);
    itemHit_->setVisible(false);
    price_->setText(SOLD_OUT_TEXT);
    price_->setTextColor(SOLD_OUT_COLOR);
    soldOut_ = true;
}

}  // namespace wq
