#include "wq/reward/RewardScene.h"

#include <stdexcept>
#include <string>

#include "runtime/display/InputEvents.h"
#include "veskapplib/ad/BaseAdManager.h"

namespace wq {

namespace {

std::shared_ptr<rt::DisplayObject> button(const rt::Clip& scene, const char* name) {
    auto b = scene.getChildByName(name);
    if (!b) throw std::invalid_argument(std::string("RewardScene: the artwork has no button '") + name + "'");
    return b;
}

}  // namespace

RewardScene::RewardScene()
    : vesk::PopupScene(SYMBOL, true, 0.5, false), yesBtn_(button(*this, "yesBtn")), noBtn_(button(*this, "noBtn")) {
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
