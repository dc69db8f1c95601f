/*
 * Builds a locked icon and switches it to its coloured, tappable state. The constructor chooses
 * the picture's frame, masks and fits it, then locks it; setBlack(false) later attaches the tap
 * that opens the detail scene with the id.
 */
#include "wq/item/ItemIcon.h"

#include <stdexcept>
#include <string>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/InputEvents.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/data/ItemData.h"
#include "wq/game/Item.h"
#include "wq/item/ItemDetailScene.h"

namespace wq {

namespace {

const rt::ArtPart<Item> ITEM{"item"};
const rt::ArtPart<rt::DisplayObject> ICON_MASK{"iconMask"};

int checkedItemID(int itemID) {
    if (itemID < 1 || itemID > ItemData::MAX)
        throw std::invalid_argument("ItemIcon: " + std::to_string(itemID) + " is no item id");
    return itemID;
}

}  // namespace

void fitMaskToIcon(rt::DisplayObject& picture, rt::DisplayObject& pictureMask, rt::DisplayObject& iconMask) {
    const rt::Rect own = takeLayoutBox(pictureMask);
    const rt::Rect icon = takeLayoutBox(iconMask);
    if (own.width <= 0 || own.height <= 0) return;
    // For a picture mask 100 by 50 at (10, 20) and an icon mask 50 by 50, the scales are 0.5 and 1
    // and the position is (-5, -20), which brings the mask's corner to (0, 0).
    picture.setScaleX(icon.width / own.width);
    picture.setScaleY(icon.height / own.height);
    picture.setX(-own.x * picture.scaleX());
    picture.setY(-own.y * picture.scaleY());
}

rt::ArtDeclaration ItemIcon::art() { return {SYMBOL, {ITEM, ICON_MASK}}; }

ItemIcon::ItemIcon(int itemID)
    : rt::Clip(SYMBOL), itemID_(checkedItemID(itemID)), item_(requiredChild(ITEM)), iconMask_(requiredChild(ICON_MASK)) {
    item_->setItemID(itemID_);
    item_->setMask();
    fitMaskToIcon(*item_, *item_->iconMask(), *iconMask_);
    setBlack(true);
}

void ItemIcon::setBlack(bool black) {
    // The flag starts false, so the icon must be locked once, as the constructor does, before
    // setBlack(false) has an effect.
    if (!black && !silhouette_) return;
    silhouette_ = black;
    item_->setColorTransform(black ? rt::ColorTransform::black() : rt::ColorTransform{});
    if (black)
        removeEventListener(rt::PointerEvent::CLICK, tapListener_);
    else
        addEventListener(rt::PointerEvent::CLICK, tapListener_);
    setUseHandCursor(!black);
}

void ItemIcon::onTap(rt::Event&) { vesk::SceneManager::start<ItemDetailScene>(itemID_); }

}  // namespace wq
