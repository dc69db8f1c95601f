#include "wq/gacha/UILayer.h"

#include <string>

#include "Config.h"
#include "runtime/assets/Library.h"
#include "veskapplib/ad/AdEventType.h"
#include "veskapplib/scene/SceneManager.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/game/DataManager.h"
#include "wq/number/GraphicalNumbers.h"
#include "wq/reward/GetCoinScene.h"

namespace wq {

UILayer::UILayer(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol),
      num_(requiredChild<GraphicalNumbers>("num")),
      sampoBtn_(requiredChild<rt::DisplayObject>("sampoBtn")),
      bonusBtn_(requiredChild<rt::DisplayObject>("bonusBtn")),
      itemBtn_(requiredChild<rt::DisplayObject>("itemBtn")) {
    // The walk, the menu and the item list are not in the game yet: their buttons wait unseen.
    for (const auto& button : {sampoBtn_, bonusBtn_, itemBtn_}) button->setVisible(false);

    auto& bus = vesk::EventManager::instance();
    coinListener_ = rt::Listener([this](rt::Event&) { updateCoin(); });
    rewardListener_ = rt::Listener(
        [](rt::Event&) { vesk::SceneManager::start<GetCoinScene>(Config::GET_MOVIE_COIN); });
    bus.addEventListener(DataManager::UPDATE_COIN, coinListener_);
    bus.addEventListener(vesk::AdEventType::REWARD_COMPLETED, rewardListener_);
    instance_ = this;
}

UILayer::~UILayer() {
    auto& bus = vesk::EventManager::instance();
    bus.removeEventListener(DataManager::UPDATE_COIN, coinListener_);
    bus.removeEventListener(vesk::AdEventType::REWARD_COMPLETED, rewardListener_);
    if (instance_ == this) instance_ = nullptr;
}

void UILayer::updateCoin() { num_->setNumber(DataManager::currentCoin()); }

}  // namespace wq
