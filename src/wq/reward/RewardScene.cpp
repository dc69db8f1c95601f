#include "wq/reward/RewardScene.h"

#include <string>

#include "runtime/display/InputEvents.h"
#include "veskapplib/ad/BaseAdManager.h"

namespace wq {

namespace {

const rt::ArtPart<rt::DisplayObject> YES_BTN{"yesBtn"};
const rt::ArtPart<rt::DisplayObject> NO_BTN{"noBtn"};

}  // namespace

rt::ArtDeclaration RewardScene::art() { return {SYMBOL, {YES_BTN, NO_BTN}}; }

RewardScene::RewardScene()
    : vesk::PopupScene(SYMBOL, true, 0.5, false), yesBtn_(requiredChild(YES_BTN)), noBtn_(requiredChild(NO_BTN)) {
    setPosition(240, 427);
    yesBtn_->addEventListener(rt::PointerEvent::CLICK, yesListener_);
    noBtn_->addEventListener(rt::PointerEvent::CLICK, noListener_);
}

void RewardScene::onYes(rt::Event&) {
    // Asked again at the tap: the video the machine saw may have gone since the offer opened.
    auto* manager = vesk::BaseAdManager::instance();
    auto* rewards = manager ? manager->rewardAds() : nullptr;
    if (rewards && rewards->isRewardAvailable()) rewards->showReward();
    pop();
}

void RewardScene::onNo(rt::Event&) { pop(); }

}  // namespace wq
