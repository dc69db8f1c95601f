/*
 * Fills a popup with one catalogue item, and holds the layout and parameter helpers that the item
 * icon and the purchase popup also use. The constructor turns a layout marker into the picture's
 * box and subscribes to purchase events; each start then fits picture and text afresh. An event
 * that arrives between two starts decides whether the next one shows the new mark.
 */
#include "wq/item/ItemDetailScene.h"

#include <stdexcept>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/TextField.h"
#include "veskapplib/scene/SceneManager.h"
#include "veskapplib/scene/SceneParam.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "vesktoolbox/events/EventManager.h"
#include "vesktoolbox/utils/TextFieldUtils.h"
#include "wq/game/Item.h"
#include "wq/item/ItemPurchaseScene.h"

namespace wq {

namespace {

const rt::ArtPart<rt::TextField> TITLE{"title"};
const rt::ArtPart<rt::TextField> DESCRIPTION{"description"};
const rt::ArtPart<Item> ITEM{"item"};
const rt::ArtPart<rt::DisplayObject> NEW_MARK{"_new"};
const rt::ArtPart<rt::DisplayObject> ITEM_SIZE{"itemSize"};

}  // namespace

// A picture shown 200 by 100 at scale 0.5, in a box 100 by 100, gets 0.5 * 100 / 200 = 0.25 and
// then shows 100 by 50. An empty picture is left as it was, which also avoids a division by zero.
void fitPictureInBox(rt::DisplayObject& picture, const rt::Rect& box) {
    const double width = picture.width(), height = picture.height();
    if (width <= 0 || height <= 0) return;
    const double scale = width > height ? picture.scaleX() * box.width / width : picture.scaleY() * box.height / height;
    picture.setScaleX(scale);
    picture.setScaleY(scale);
    // These bounds are in the picture's unscaled coordinates, so their centre is multiplied by the
    // new scale before it is subtracted. This centres the picture wherever its origin lies.
    const rt::Rect own = picture.getBounds(&picture);
    picture.setX(box.x + box.width / 2 - (own.width / 2 + own.x) * picture.scaleX());
    picture.setY(box.y + box.height / 2 - (own.height / 2 + own.y) * picture.scaleY());
}

rt::Rect takeLayoutBox(rt::DisplayObject& marker) {
    // Bounds count only what is visible: measured before it is hidden.
    marker.setVisible(true);
    const rt::Rect box = marker.parent() ? marker.getBounds(marker.parent()) : marker.getBounds(&marker);
    marker.setVisible(false);
    return box;
}

ItemData itemOfParam(const std::any& param, const char* scene) {
    const int id = vesk::paramAs<int>(param, scene, "an item id (int)");
    auto data = ItemData::getItemData(id);
    if (!data) throw std::invalid_argument(std::string(scene) + ": " + std::to_string(id) + " is no item id");
    return *data;
}

rt::ArtDeclaration ItemDetailScene::art() { return {SYMBOL, {TITLE, DESCRIPTION, ITEM, NEW_MARK, ITEM_SIZE}}; }

ItemDetailScene::ItemDetailScene() : vesk::PopupScene(SYMBOL, true, 0.5, true) {
    title_ = requiredChild(TITLE);
    description_ = requiredChild(DESCRIPTION);
    item_ = requiredChild(ITEM);
    new_ = requiredChild(NEW_MARK);
    new_->setVisible(false);
    itemBox_ = takeLayoutBox(*requiredChild(ITEM_SIZE));
    description_->setMouseEnabled(false);
    item_->setMouseEnabled(false);
    item_->setMouseChildren(false);
    setPosition(240, 427);
    baseDesY_ = description_->y();
    vesk::EventManager::instance().addEventListener(ItemPurchaseScene::ITEM_PURCHASE, gainedListener_);
}

ItemDetailScene::~ItemDetailScene() {
    vesk::EventManager::instance().removeEventListener(ItemPurchaseScene::ITEM_PURCHASE, gainedListener_);
}

// The machine announces an item the player did not own while no popup is open, just before
// its reveal opens; the shop announces a sale from its own popup, and that item has been seen.
void ItemDetailScene::onItemGained(rt::Event& e) {
    const int* id = std::any_cast<int>(&e.as<vesk::CustomDataEvent>().data);
    const auto top = vesk::SceneManager::currentScene();
    // A payload that is not an int, no current scene or a popup on top all clear the prize. 0
    // matches no item, since ids start at 1.
    prizeID_ = id && top && top->type() != vesk::GameScene::TYPE_POPUP ? *id : 0;
}

void ItemDetailScene::start(const std::any& param) {
    ItemData data = itemOfParam(param, SYMBOL);
    vesk::PopupScene::start(param);
    new_->setVisible(data.id == prizeID_);
    // Used up by one opening, whichever item it showed, so opening the item again shows no mark.
    prizeID_ = 0;
    title_->setText(data.title);
    description_->setText(data.description);
    item_->setItemID(data.id);
    data_ = std::move(data);
    // Needs setItemID first, because it measures the picture of the current frame. It also sets y
    // anew, so the shift below does not add up over repeated starts.
    fitPictureInBox(*item_, itemBox_);
    vesk::setTextFieldVerticalCenter(*description_, baseDesY_);
    // Half the description's shift keeps picture and text together as one block.
    item_->setY(item_->y() + (description_->y() - baseDesY_) / 2);
}

}  // namespace wq
