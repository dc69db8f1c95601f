#include "wq/game/PersonImage.h"

#include <stdexcept>

namespace wq {

PersonImage::PersonImage(std::optional<PersonData> data) : rt::Clip(SYMBOL), iconMask_(getChildByName("iconMask")) {
    if (!iconMask_) throw std::invalid_argument("clip 'PersonImage' has no child 'iconMask'");
    iconMask_->setVisible(false);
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

}  // namespace wq
