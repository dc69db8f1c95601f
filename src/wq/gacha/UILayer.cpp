#include "wq/gacha/UILayer.h"

#include <stdexcept>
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

namespace {

std::shared_ptr<rt::DisplayObject> requireChild(const rt::Container& layer, const std::string& symbol,
                                                const std::string& name) {
    auto found = layer.getChildByName(name);
    if (!found) throw std::invalid_argument("UILayer '" + symbol + "': the artwork has no '" + name + "'");
    return found;
}

}  // namespace

UILayer::UILayer(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol),
      num_(child<GraphicalNumbers>("num")),
      sampoBtn_(requireChild(*this, symbol, "sampoBtn")),
      bonusBtn_(requireChild(*this, symbol, "bonusBtn")),
      itemBtn_(requireChild(*this, symbol, "itemBtn")) {
    if (!num_) throw std::invalid_argument("UILayer '" + symbol + "': the artwork has no GraphicalNumbers 'num'");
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
