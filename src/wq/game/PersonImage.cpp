#include "wq/game/PersonImage.h"

#include <stdexcept>

namespace wq {

namespace {

std::shared_ptr<rt::DisplayObject> hiddenMask(rt::Clip& clip) {
    auto mask = clip.getChildByName("iconMask");
    if (!mask) throw std::invalid_argument("clip '" + clip.symbolName() + "' has no child 'iconMask'");
    mask->setVisible(false);
    return mask;
}

}  // namespace

PersonImage::PersonImage(std::optional<PersonData> data) : rt::Clip("PersonImage"), iconMask_(hiddenMask(*this)) {
    if (data) setData(std::move(*data));
}

void PersonImage::setData(PersonData data) {
    data_ = std::move(data);
    setImage(false);
}

void PersonImage::setImage(bool helped) {
    if (!data_) return;
    const auto& frames = helped ? data_->frame2 : data_->frame;
    gotoAndStop(frames.at(static_cast<size_t>(data_->type)));
}

void PersonImage::setIconMask() { rt::DisplayObject::setMask(iconMask_); }

Item::Item() : rt::Clip("Item"), iconMask_(hiddenMask(*this)) {}

void Item::setItemID(int id) { gotoAndStop(id); }

void Item::setMask() { rt::DisplayObject::setMask(iconMask_); }

}  // namespace wq
