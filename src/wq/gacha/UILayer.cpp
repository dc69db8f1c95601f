/*
 * Connects the counter's buttons and coin display to the scenes and the saved balance.
 * Construction fetches the required art parts, gives each button a click listener that opens a
 * scene, and registers two more listeners on the shared event bus, which the destructor takes off
 * again. A balance change arrives as an event without an amount being read from it: the display
 * fetches the balance afresh through updateCoin.
 */
#include "wq/gacha/UILayer.h"

#include <string>

#include "Config.h"
#include "runtime/assets/Library.h"
#include "runtime/display/InputEvents.h"
#include "veskapplib/ad/AdEventType.h"
#include "veskapplib/scene/SceneManager.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/game/DataManager.h"
#include "wq/game/SceneCrossing.h"
#include "wq/item/ItemListWindow.h"
#include "wq/menu/MenuScene.h"
#include "wq/number/GraphicalNumbers.h"
#include "wq/reward/GetCoinScene.h"
#include "wq/sampo/SampoScene.h"

namespace wq {

namespace {

const rt::ArtPart<GraphicalNumbers> NUM{"num"};
const rt::ArtPart<rt::DisplayObject> SAMPO_BTN{"sampoBtn"};
const rt::ArtPart<rt::DisplayObject> BONUS_BTN{"bonusBtn"};
const rt::ArtPart<rt::DisplayObject> ITEM_BTN{"itemBtn"};

}  // namespace

rt::ArtDeclaration UILayer::art() { return {SYMBOL, {NUM, SAMPO_BTN, BONUS_BTN, ITEM_BTN}}; }

UILayer::UILayer(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol),
      num_(requiredChild(NUM)),
      sampoBtn_(requiredChild(SAMPO_BTN)),
      bonusBtn_(requiredChild(BONUS_BTN)),
      itemBtn_(requiredChild(ITEM_BTN)) {
    sampoBtn_->addEventListener(rt::PointerEvent::CLICK, sampoListener_);
    itemBtn_->addEventListener(rt::PointerEvent::CLICK, itemListener_);
    bonusBtn_->addEventListener(rt::PointerEvent::CLICK, menuListener_);

    auto& bus = vesk::EventManager::instance();
    // Both bus listeners are kept as members because the destructor must hand the same objects
    // back to remove them.
    coinListener_ = rt::Listener([this](rt::Event&) { updateCoin(); });
    rewardListener_ = rt::Listener(
        [](rt::Event&) { vesk::SceneManager::start<GetCoinScene>(Config::GET_MOVIE_COIN); });
    bus.addEventListener(DataManager::UPDATE_COIN, coinListener_);
    bus.addEventListener(vesk::AdEventType::REWARD_COMPLETED, rewardListener_);
    instance_ = this;
}

UILayer::~UILayer() {
    auto& bus = vesk::EventManager::instance();
    // The bus is shared and coinListener_ holds a raw `this`, so a listener left behind would call
    // into a destroyed layer.
    bus.removeEventListener(DataManager::UPDATE_COIN, coinListener_);
    bus.removeEventListener(vesk::AdEventType::REWARD_COMPLETED, rewardListener_);
    // A layer built later has already taken the pointer and must keep it.
    if (instance_ == this) instance_ = nullptr;
}

void UILayer::gotoSampo(rt::Event&) {
    vesk::SceneManager::drawAhead<SampoScene>();
    SceneCrossing::start([] { vesk::SceneManager::start<SampoScene>(); });
}

void UILayer::openItemList(rt::Event&) { vesk::SceneManager::start<ItemListWindow>(); }

void UILayer::openMenu(rt::Event&) { vesk::SceneManager::start<MenuScene>(); }

void UILayer::updateCoin() { num_->setNumber(DataManager::currentCoin()); }

}  // namespace wq
