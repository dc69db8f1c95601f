#include "wq/game/Item.h"

#include <stdexcept>

namespace wq {

Item::Item() : rt::Clip(SYMBOL), iconMask_(getChildByName("iconMask")) {
    if (!iconMask_) throw std::invalid_argument("clip 'Item' has no child 'iconMask'");
    iconMask_->setVisible(false);
}

void Item::setItemID(int id) { gotoAndStop(id); }

void Item::setMask() { rt::DisplayObject::setMask(iconMask_); }

}  // namespace wq
