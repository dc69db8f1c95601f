/*
 * Lays out one icon per help item and keeps the owned ones unlocked. The constructor subscribes,
 * builds the icons locked, then unlocks those in the save record; from then on the id in each
 * purchase event selects the icon, without reading the record again.
 */
#include "wq/item/ItemListWindow.h"

#include <any>

#include "runtime/display/Container.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/data/ItemData.h"
#include "wq/game/DataManager.h"
#include "wq/item/ItemIcon.h"
#include "wq/item/ItemPurchaseScene.h"

namespace wq {

namespace {

const rt::ArtPart<rt::Container> LAYER{"layer"};

}  // namespace

rt::ArtDeclaration ItemListWindow::art() { return {SYMBOL, {LAYER}}; }

// The height given to window_ rounds the rows up: 10 items in 4 columns would give (10 + 3) / 4 =
// 3 rows, 255 high. The icons must all exist before the unlocking loop, which indexes them by id.
ItemListWindow::ItemListWindow()
    : vesk::PopupScene(SYMBOL, true, 0.5, true),
      layer_(requiredChild(LAYER)),
      window_((ItemData::MAX + COLUMN - 1) / COLUMN * SPACING, FIRST_DRAWINGS_PER_UPDATE) {
    setPosition(240, 427);
    vesk::EventManager::instance().addEventListener(ItemPurchaseScene::ITEM_PURCHASE, purchaseListener_);
    for (int id = 1; id <= ItemData::MAX; ++id) addIcon(std::make_shared<ItemIcon>(id));
    for (int id : DataManager::getHelpItemArray())
        if (id >= 1 && id <= ItemData::MAX) itemList_[static_cast<size_t>(id - 1)]->setBlack(false);
}

ItemListWindow::~ItemListWindow() {
    vesk::EventManager::instance().removeEventListener(ItemPurchaseScene::ITEM_PURCHASE, purchaseListener_);
}

void ItemListWindow::addIcon(std::shared_ptr<ItemIcon> icon) {
    const auto k = static_cast<int>(itemList_.size());
    // The sixth icon, k = 5, lands in column 1 of row 1, at (85, 85).
    icon->setPosition((k % COLUMN) * SPACING, (k / COLUMN) * SPACING);
    layer_->addChild(icon);
    window_.add(icon, *layer_);
    itemList_.push_back(std::move(icon));
}

void ItemListWindow::onPurchase(rt::Event& e) {
    const int* id = std::any_cast<int>(&e.as<vesk::CustomDataEvent>().data);
    if (id && *id >= 1 && *id <= ItemData::MAX) itemList_[static_cast<size_t>(*id - 1)]->setBlack(false);
}

void ItemListWindow::onUpdate(int deltaMilliseconds) {
    vesk::PopupScene::onUpdate(deltaMilliseconds);
    window_.update(0);
}

// The item detail it opens takes its place on screen, and it comes back when that closes.
void ItemListWindow::setPaused(bool v) {
    vesk::PopupScene::setPaused(v);
    setVisible(!v);
}

}  // namespace wq
