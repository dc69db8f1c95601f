#include "wq/gacha/Title.h"

#include <string>

#include "Config.h"
#include "IntroTextData.h"
#include "runtime/assets/Library.h"
#include "runtime/platform/Random.h"
#include "veskapplib/ad/BaseAdManager.h"
#include "veskapplib/app/Document.h"
#include "veskapplib/process/FlashProcess.h"
#include "veskapplib/scene/SceneEvent.h"
#include "veskapplib/scene/SceneManager.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "vesktoolbox/events/EventManager.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/data/EventFlagManager.h"
#include "wq/gacha/GachaBall.h"
#include "wq/gacha/GachaDirection.h"
#include "wq/gacha/GachaMachine.h"
#include "wq/gacha/UILayer.h"
#include "wq/game/Baba.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/DataManager.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/reward/GetCoinScene.h"
#include "wq/reward/RewardScene.h"
#include "wq/scroll/ScrollTable.h"
#include "wq/sound/SoundManager.h"
#include "wq/story/IntroScene.h"

namespace wq {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
const rt::ArtPart<UILayer> UI{"ui"};
const rt::ArtPart<GachaDirection> GACHA{"gacha"};

}  // namespace

rt::ArtDeclaration Title::art() { return {SYMBOL, {UI, GACHA}, {REST_FRAME, ZOOMED_FRAME}}; }

Title::Title() : vesk::GameScene(SYMBOL), newItemTimer_(NEW_ITEM_MESSAGE_DELAY_MS, 1) {
    ui_ = requiredChild(UI);
    gacha_ = requiredChild(GACHA);
    setPosition(240, 427);
    // The table runs and pauses with the scene.
    processManager().attach(gacha_->container());
    addFrameScript(ZOOMED_FRAME, [] {
        if (GachaMachine* machine = GachaMachine::instance()) machine->start();
    });
    newItemTimer_.addEventListener(rt::Timer::TIMER, rt::Listener([this](rt::Event&) { announceNewItem(); }));
    vesk::EventManager::instance().addEventListener(vesk::SceneEvent::ATTACH, attachListener_);
    instance_ = this;
}

Title::~Title() {
    vesk::EventManager::instance().removeEventListener(vesk::SceneEvent::ATTACH, attachListener_);
    if (instance_ == this) instance_ = nullptr;
}

void Title::bindSymbols(rt::Library& library) {
    const rt::Library* lib = &library;
    library.bindClass(GachaDirection::SYMBOL, [lib] { return std::make_shared<GachaDirection>(*lib); });
    library.bindClass(GachaMachine::SYMBOL, [lib] { return std::make_shared<GachaMachine>(*lib); });
    library.bindClass(GachaBall::SYMBOL, [lib] { return std::make_shared<GachaBall>(*lib); });
    library.bindClass(UILayer::SYMBOL, [lib] { return std::make_shared<UILayer>(*lib); });
}

void Title::start(const std::any& param) {
    vesk::GameScene::start(param);
    stop();
    SoundManager::playBGM(BGM_KIND);
    ui_->updateCoin();
    gacha_->start();
}

void Title::setPaused(bool v) {
    vesk::GameScene::setPaused(v);
    showControls(!v);
}

void Title::showControls(bool shown) {
    ui_->setVisible(shown);
    const ScrollTable& table = *gacha_->container();
    for (vesk::AdvancedButton* arrow : {table.leftBtn(), table.rightBtn()})
        if (arrow) arrow->setAlpha(shown ? 1 : 0);
}

void Title::onSceneAttached(rt::Event& e) {
    const vesk::GameScene* scene = e.as<vesk::SceneEvent>().scene.get();
    if (dynamic_cast<const RewardScene*>(scene) || dynamic_cast<const GetCoinScene*>(scene)) ui_->setVisible(true);
}

// Coins are taken before any animation, so nothing that happens during the pull can spend them
// twice.
void Title::startGacha() {
    showControls(false);
    gacha_->setTouchEnabled(false);
    DataManager::minusCoin(Config::MINUS_COIN);
    if (vesk::random(GRIN_CHANCE) == 0)
        if (Baba* baba = Baba::instance()) baba->mouthChange(Baba::MOUTH_GRIN);
    play();
}

// The flash lives on the root's manager: it must go on fading out over the prize popup, while
// this scene is paused beneath it.
void Title::gotoDetailScene(GachaBall& ball) {
    vesk::SoundSystem::playSE(OPEN_SE);
    const int rare = ball.rare();
    // The prize is drawn at the flash's peak; nothing else usually draws in between, so the card
    // it will most likely be is shown on the popup now and drawn ahead under the flash (a wrong
    // guess only leaves that drawing unused).
    const Prize likely = rt::Random::peek([rare] { return drawPrize(rare); });
    if (!likely.item)
        if (auto popup = vesk::SceneManager::getScene<LibraryDetailScene>()) popup->showCard(likely.id, true);
    vesk::SceneManager::drawAhead<LibraryDetailScene>();
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    vesk::Document::instance()->mainProcessManager().attach(std::make_shared<vesk::FlashProcess>(
        "", kWhite, FLASH_IN_SECONDS, FLASH_OUT_SECONDS, [weak, rare] {
            if (auto self = weak.lock()) static_cast<Title&>(*self).reveal(rare);
        }));
}

// The capsule's rarity plays no part in an item.
Title::Prize Title::drawPrize(int rare) {
    if (vesk::random(Config::GACHA_ITEM_RATE) == 0) return {true, DataManager::getGachaHelpItemID()};
    return {false, DataManager::getNetaNumFromRare(rare)};
}

void Title::reveal(int rare) {
    if (Baba* baba = Baba::instance()) baba->stopAll();
    const Prize prize = drawPrize(rare);
    if (prize.item)
        revealItem(prize.id);
    else
        revealCard(rare, prize.id);
}

// An item already owned is shown and gives nothing.
void Title::revealItem(int id) {
    if (!DataManager::checkHaveItemID(id)) {
        DataManager::getHelpItem(id);
        vesk::CustomDataEvent purchased(ItemPurchaseScene::ITEM_PURCHASE, id);
        vesk::EventManager::instance().dispatchEvent(purchased);
    }
    vesk::SceneManager::start<ItemDetailScene>(id);
}

// The card popup records the card as owned when it opens.
void Title::revealCard(int rare, int num) {
    switch (rare) {
        case 3: vesk::SoundSystem::playSE(GOLD_SE, RARE_SE_VOLUME); break;
        case 4: vesk::SoundSystem::playSE(RAINBOW_SE, RARE_SE_VOLUME); break;
        default: vesk::SoundSystem::playSE(CARD_SE); break;
    }
    vesk::SceneManager::start<LibraryDetailScene>(LibraryDetailScene::Param{num, true}, true, true);
}

void Title::popupResume(const std::shared_ptr<vesk::GameScene>& popped) {
    vesk::GameScene::popupResume(popped);
    ui_->updateCoin();
    if (Baba* baba = Baba::instance()) baba->startAll();

    const vesk::GameScene* scene = popped.get();
    if (dynamic_cast<const IntroScene*>(scene) && itemChangeFlag) {
        itemChangeFlag = false;
        // The very first launch has just shown the opening story: no news of the shop yet.
        if (EventFlagManager::getFlag(EventFlagManager::FIRST_LAUNCH)) {
            EventFlagManager::setFlag(EventFlagManager::FIRST_LAUNCH, false);
        } else {
            newItemTimer_.reset();
            newItemTimer_.start();
        }
    }
    if (dynamic_cast<const LibraryDetailScene*>(scene) || dynamic_cast<const ItemDetailScene*>(scene)) {
        gacha_->setTouchEnabled(true);
        rt::Event finished(GACHA_FINISH);
        vesk::EventManager::instance().dispatchEvent(finished);
        if (DataManager::checkComplete()) {
            if (!EventFlagManager::getFlag(EventFlagManager::COMPLETE))
                vesk::SceneManager::start<IntroScene>(IntroTextData::COMPLETE_NUM);
        } else if (vesk::random(Config::INST_GACHA_END) == 0) {
            if (auto* ads = vesk::BaseAdManager::instance()) ads->showInterstitialAndCacheNext();
        }
    }
    setFilters({});
}

void Title::announceNewItem() {
    if (BabaMessage* bubble = BabaMessage::instance()) bubble->start(MES_NEW_ITEM);
}

}  // namespace wq
