/*
 * Represents one card entry whose lock follows the ownership flag in DataManager. Construction
 * checks the number, sets the label, frame and lock, but leaves the picture on its initial frame
 * until showPicture() is called. Lock changes go through setSilhouette(), and onTap() reads the
 * flag it keeps.
 */
#include "wq/library/LibItem.h"

#include <stdexcept>
#include <string>

#include "Config.h"
#include "ImageText.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/game/DataManager.h"
#include "wq/library/LibraryDetailScene.h"

namespace wq {

namespace {

// The rarity frame's labels, by rarity 1 to 4.
constexpr const char* FRAME_LABELS[] = {"NORMAL", "GIN", "KIN", "NIJI"};

// Card n is on frame n.
const rt::ArtPart<rt::Clip> IMAGE{"image", {.frames = {Config::NETA_NUM}}};
const rt::ArtPart<rt::Clip> FRAME{"frame", {.labels = {std::begin(FRAME_LABELS), std::end(FRAME_LABELS)}}};
const rt::ArtPart<rt::TextField> NO{"no"};
// Over the whole entry, so a tap needs no test against the card's art.
const rt::ArtPart<rt::DisplayObject> HIT{"hit"};

// Runs in the initialiser of num_, the first member, so a bad number throws before a child is
// looked up. Both 0 and NETA_NUM + 1 are refused.
int requireCard(int num) {
    if (num < 1 || num > Config::NETA_NUM)
        throw std::invalid_argument(std::string(LibItem::SYMBOL) + ": " + std::to_string(num) + " is no card number");
    return num;
}

}  // namespace

rt::ArtDeclaration LibItem::art() { return {SYMBOL, {IMAGE, FRAME, NO, HIT}}; }

LibItem::LibItem(int num)
    : rt::Clip(SYMBOL),
      num_(requireCard(num)),
      image_(requiredChild(IMAGE)),
      frame_(requiredChild(FRAME)),
      no_(requiredChild(NO)) {
    // The result is dropped on purpose: the call is there to throw when the artwork has no `hit`.
    requiredChild(HIT);
    no_->setText("No." + std::to_string(num_));
    // Rarity counts from 1 and the labels from 0, so rarity 2 selects "GIN". A card without a
    // rarity leaves the frame where it stands; a value outside 1 to 4 would index past the array.
    if (const auto rare = ImageText::getTextData(num_).rare) frame_->gotoAndStop(FRAME_LABELS[*rare - 1]);
    setSilhouette(!DataManager::checkNetaFlag(num_));
    setCacheAsBitmap(true);
    addEventListener(rt::PointerEvent::CLICK, tapListener_);
}

void LibItem::showPicture() { image_->gotoAndStop(num_); }

void LibItem::update() {
    // An unlocked entry skips the flag lookup, which is also why it cannot lock again here.
    if (silhouette_) setSilhouette(!DataManager::checkNetaFlag(num_));
}

void LibItem::setSilhouette(bool locked) {
    silhouette_ = locked;
    image_->setColorTransform(locked ? rt::ColorTransform::black() : rt::ColorTransform{});
    setUseHandCursor(!locked);
}

void LibItem::onTap(rt::Event&) {
    // The false is Param::gacha: a card opened from the list gets no sunburst.
    if (!silhouette_) vesk::SceneManager::start<LibraryDetailScene>(LibraryDetailScene::Param{num_, false});
}

}  // namespace wq
