#include "wq/game/PersonImage.h"

namespace wq {

namespace {

// The mask of every form: it must stay while the clip goes from form to form.
const rt::ArtPart<rt::DisplayObject> ICON_MASK{"iconMask", {.onEveryFrame = true}};

}  // namespace

rt::ArtDeclaration PersonImage::art() { return {SYMBOL, {ICON_MASK}}; }

PersonImage::PersonImage(std::optional<PersonData> data) : rt::Clip(SYMBOL), iconMask_(requiredChild(ICON_MASK)) {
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
