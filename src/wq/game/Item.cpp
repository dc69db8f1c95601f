#include "wq/game/Item.h"

#include "wq/data/ItemData.h"

namespace wq {

namespace {

// The mask of every picture: it must stay while the clip goes from item to item.
const rt::ArtPart<rt::DisplayObject> ICON_MASK{"iconMask", {.onEveryFrame = true}};

}  // namespace

rt::ArtDeclaration Item::art() { return {SYMBOL, {ICON_MASK}, {ItemData::MAX}}; }

Item::Item() : rt::Clip(SYMBOL), iconMask_(requiredChild(ICON_MASK)) { iconMask_->setVisible(false); }

void Item::setItemID(int id) { gotoAndStop(id); }

void Item::setMask() { rt::DisplayObject::setMask(iconMask_); }

}  // namespace wq
