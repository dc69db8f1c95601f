/*
 * Wires up the walk's screen: the constructor looks up the parts of the art, builds the people
 * spawner on its layer and attaches the button, timer and coin listeners. Three of the buttons
 * start another scene directly, while the back button goes through a SceneCrossing whose second
 * callback sets off the welcome timer. The coin counter holds no balance of its own: it is redrawn
 * from DataManager at every start and on each UPDATE_COIN event.
 */
#include "wq/sampo/SampoScene.h"

#include <string>

#include "Config.h"
#include "runtime/display/Container.h"
#include "runtime/display/InputEvents.h"
#include "veskapplib/ad/BaseAdManager.h"
#include "veskapplib/scene/SceneManager.h"
#include "vesktoolbox/events/EventManager.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/gacha/Title.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/DataManager.h"
#include "wq/game/SceneCrossing.h"
#include "wq/item/ItemListWindow.h"
#include "wq/library/HelpLibrary.h"
#include "wq/menu/MenuScene.h"
#include "wq/number/GraphicalNumbers.h"
#include "wq/sampo/People.h"
#include "wq/sampo/PeopleManager.h"
#include "wq/sound/SoundManager.h"

namespace wq {

namespace {

const rt::ArtPart<rt::DisplayObject> BACK_BTN{"backBtn"};
const rt::ArtPart<rt::DisplayObject> ITEM_LIST_BTN{"itemListBtn"};
const rt::ArtPart<rt::DisplayObject> LIB_BTN{"libBtn"};
const rt::ArtPart<rt::DisplayObject> MENU_BTN{"menuBtn"};
const rt::ArtPart<GraphicalNumbers> COIN_NUM{"coinNum"};
const rt::ArtPart<rt::Container> PEOPLE_LAYER{"peopleLayer"};
// The layout's layer for trash, which nothing fills.
const rt::ArtPart<rt::Container> GOMI_LAYER{"gomiLayer"};

}  // namespace

rt::ArtDeclaration SampoScene::art() {
    return {SYMBOL, {BACK_BTN, ITEM_LIST_BTN, LIB_BTN, MENU_BTN, COIN_NUM, PEOPLE_LAYER, GOMI_LAYER}};
}

SampoScene::SampoScene()
    : vesk::GameScene(SYMBOL),
      backBtn_(requiredChild(BACK_BTN)),
      itemListBtn_(requiredChild(ITEM_LIST_BTN)),
      libBtn_(requiredChild(LIB_BTN)),
      menuBtn_(requiredChild(MENU_BTN)),
      coinNum_(requiredChild(COIN_NUM)),
      peopleLayer_(requiredChild(PEOPLE_LAYER)),
      welcomeTimer_(WELCOME_DELAY_MS, 1) {
    instance_ = this;
    // People::create is called with its default id of -1, so who appears is left to the weighted
    // draw. The manager is declared after peopleLayer_ and so is destroyed before the scene lets
    // go of the layer it was given.
    peopleManager_ = std::make_unique<PeopleManager>(
        *peopleLayer_, [](BaseActorManager& manager) -> std::shared_ptr<Actor> { return People::create(manager); });
    backBtn_->addEventListener(rt::PointerEvent::CLICK, backListener_);
    itemListBtn_->addEventListener(rt::PointerEvent::CLICK, itemListListener_);
    libBtn_->addEventListener(rt::PointerEvent::CLICK, libListener_);
    libBtn_->setVisible(true);
    menuBtn_->addEventListener(rt::PointerEvent::CLICK, menuListener_);
    welcomeTimer_.addEventListener(rt::Timer::TIMER, welcomeListener_);
    vesk::EventManager::instance().addEventListener(DataManager::UPDATE_COIN, coinListener_);
}

SampoScene::~SampoScene() {
    // The event manager is shared and coinListener_ calls into this scene, so the listener has to
    // come off before the scene is gone.
    vesk::EventManager::instance().removeEventListener(DataManager::UPDATE_COIN, coinListener_);
    if (instance_ == this) instance_ = nullptr;
}

void SampoScene::start(const std::any& param) {
    vesk::GameScene::start(param);
    SoundManager::playBGM(BGM_KIND);
    updateCoin();
    // An advert is asked for only when the draw gives 0, and the step is skipped when there is no
    // ad manager.
    if (vesk::random(Config::INST_SAMPO_SCENE) == 0)
        if (auto* ads = vesk::BaseAdManager::instance()) ads->showInterstitialAndCacheNext();
}

void SampoScene::openItemList(rt::Event&) { vesk::SceneManager::start<ItemListWindow>(); }

void SampoScene::openLibrary(rt::Event&) { vesk::SceneManager::start<HelpLibrary>(); }

void SampoScene::openMenu(rt::Event&) { vesk::SceneManager::start<MenuScene>(); }

void SampoScene::updateCoin() { coinNum_->setNumber(DataManager::currentCoin()); }

// The welcome waits for the flash to have gone, so the player sees the bubble come.
void SampoScene::onBack(rt::Event&) {
    // The crossing's callback runs later, so it holds the scene weakly: if the scene has gone by
    // then, no welcome is started.
    const std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    SceneCrossing::start([] { vesk::SceneManager::start<Title>(); },
                         [weak] {
                             if (auto self = weak.lock()) {
                                 auto& scene = static_cast<SampoScene&>(*self);
                                 // One timer serves every return to the counter, so it is reset
                                 // before each start.
                                 scene.welcomeTimer_.reset();
                                 scene.welcomeTimer_.start();
                             }
                         });
}

void SampoScene::welcome() {
    if (BabaMessage* bubble = BabaMessage::instance()) bubble->start(std::string(Config::MES_RAITEN));
}

}  // namespace wq
