/*
 * Offers one item for sale and carries the sale out. On start the item's record is copied into the
 * popup and the yes button is enabled or dimmed by the balance. The sale works from that stored
 * record and id, so it needs a start before it.
 */
#include "wq/item/ItemPurchaseScene.h"

#include <string>

#include "Config.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/game/Baba.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/DataManager.h"
#include "wq/game/Item.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/number/GraphicalNumbers.h"

namespace wq {

namespace {

const rt::ArtPart<rt::TextField> TITLE{"title"};
const rt::ArtPart<rt::TextField> DESCRIPTION{"description"};
const rt::ArtPart<rt::TextField> PRICE{"price"};
const rt::ArtPart<rt::DisplayObject> YES{"yes"};
const rt::ArtPart<rt::DisplayObject> NO{"no"};
const rt::ArtPart<Item> ITEM{"item"};
const rt::ArtPart<GraphicalNumbers> NUM{"num"};
const rt::ArtPart<rt::DisplayObject> ITEM_SIZE{"itemSize"};

}  // namespace

rt::ArtDeclaration ItemPurchaseScene::art() {
    return {SYMBOL, {TITLE, DESCRIPTION, PRICE, YES, NO, ITEM, NUM, ITEM_SIZE}};
}

ItemPurchaseScene::ItemPurchaseScene() : vesk::PopupScene(SYMBOL, true, 0.5, false) {
    title_ = requiredChild(TITLE);
    description_ = requiredChild(DESCRIPTION);
    price_ = requiredChild(PRICE);
    yes_ = requiredChild(YES);
    no_ = requiredChild(NO);
    item_ = requiredChild(ITEM);
    num_ = requiredChild(NUM);
    itemBox_ = takeLayoutBox(*requiredChild(ITEM_SIZE));
    setPosition(240, 427);
    auto& listeners = eventListenerManager();
    listeners.addToListTheEventListener(yes_.get(), rt::PointerEvent::CLICK, yesListener_);
    listeners.addToListTheEventListener(no_.get(), rt::PointerEvent::CLICK, noListener_);
}

void ItemPurchaseScene::start(const std::any& param) {
    ItemData data = itemOfParam(param, SYMBOL);
    vesk::PopupScene::start(param);
    itemID_ = data.id;
    title_->setText(data.title);
    description_->setText(data.description);
    price_->setText(std::to_string(data.price) + " C");
    item_->setItemID(data.id);
    fitPictureInBox(*item_, itemBox_);
    // A balance equal to the price is enough. The comparison is made once, when the popup starts;
    // disabling the mouse blocks the tap, while the alpha only shows it.
    const bool affordable = DataManager::currentCoin() >= data.price;
    yes_->setMouseEnabled(affordable);
    yes_->setAlpha(affordable ? 1 : YES_DIMMED_ALPHA);
    num_->setNumber(DataManager::currentCoin());
    data_ = std::move(data);
}

// The order matters to the listeners: the shop page and the item list hear of the item
// before the coins change, and the popup leaves last.
void ItemPurchaseScene::buy() {
    // The event carries the id because getHelpItem runs only after the dispatch: listeners must
    // take the item from the event, not look it up in the save record.
    vesk::CustomDataEvent bought(ITEM_PURCHASE, itemID_);
    vesk::EventManager::instance().dispatchEvent(bought);
    // The message and the shopkeeper may be absent; the sale goes through without them.
    if (auto* message = BabaMessage::instance()) message->start(std::string(Config::MES_BUY));
    if (auto* baba = Baba::instance()) baba->mouthChange(Baba::MOUTH_GRIN);
    // minusCoin does not check the balance, so this relies on the comparison in start. It sends
    // UPDATE_COIN at once, so the counters hear of the new balance before the popup closes.
    DataManager::minusCoin(data_->price);
    vesk::SoundSystem::playSE(SE_BUY);
    DataManager::getHelpItem(itemID_);
    pop();
}

}  // namespace wq
