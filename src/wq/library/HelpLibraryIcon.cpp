/*
 * Shows one person's picture, masked to the artwork's icon area, and derives its lock from the
 * help count in DataManager. The constructor prepares the picture and calls update(), which goes
 * through setSilhouette(); that one method sets the flag, the colours and the hand cursor
 * together, and onTap() reads the flag.
 */
#include "wq/library/HelpLibraryIcon.h"

#include <string>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/game/DataManager.h"
#include "wq/game/PersonImage.h"
#include "wq/item/ItemIcon.h"
#include "wq/library/PeopleDetailLibrary.h"

namespace wq {

namespace {

const rt::ArtPart<PersonImage> IMAGE{"image"};
const rt::ArtPart<rt::DisplayObject> ICON_MASK{"iconMask"};
const rt::ArtPart<rt::TextField> NO{"no"};

}  // namespace

rt::ArtDeclaration HelpLibraryIcon::art() { return {SYMBOL, {IMAGE, ICON_MASK, NO}}; }

HelpLibraryIcon::HelpLibraryIcon(PersonData data)
    : rt::Clip(SYMBOL),
      data_(std::move(data)),
      image_(requiredChild(IMAGE)),
      iconMask_(requiredChild(ICON_MASK)),
      no_(requiredChild(NO)) {
    image_->setData(data_);
    image_->setImage(true);
    // Has to precede the fitting, which dereferences image_->iconMask().
    image_->setIconMask();
    fitMaskToIcon(*image_, *image_->iconMask(), *iconMask_);
    no_->setText("No." + std::to_string(data_.id));
    update();
    addEventListener(rt::PointerEvent::CLICK, tapListener_);
    setCacheAsBitmap(true);
}

// Follows the count both ways: a count back at 0 locks the icon again.
void HelpLibraryIcon::update() { setSilhouette(DataManager::getHelpCount(data_.id) == 0); }

void HelpLibraryIcon::setSilhouette(bool locked) {
    silhouette_ = locked;
    image_->setColorTransform(locked ? rt::ColorTransform::black() : rt::ColorTransform{});
    setUseHandCursor(!locked);
}

void HelpLibraryIcon::onTap(rt::Event&) {
    // The listener stays registered while locked, so this test is what keeps a silhouette from
    // opening.
    if (!silhouette_) vesk::SceneManager::start<PeopleDetailLibrary>(data_);
}

}  // namespace wq
