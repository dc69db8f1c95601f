#include "wq/gacha/GachaMachine.h"

#include <string>

#include "Config.h"
#include "runtime/assets/Library.h"
#include "runtime/display/InputEvents.h"
#include "veskapplib/ad/BaseAdManager.h"
#include "veskapplib/scene/SceneManager.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/gacha/GachaBall.h"
#include "wq/gacha/Title.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/DataManager.h"
#include "wq/reward/RewardScene.h"

namespace wq {

namespace {

const rt::ArtPart<rt::DisplayObject> BODY{"body"};
// The capsule drops into the chute during the turn and is there when it ends.
const rt::ArtPart<GachaBall> BALL{"ball", {.onFrame = GachaMachine::TURNED_FRAME}};

bool rewardReady() {
    auto* ads = vesk::BaseAdManager::instance();
    return ads && ads->rewardAds() && ads->rewardAds()->isRewardAvailable();
}

}  // namespace

rt::ArtDeclaration GachaMachine::art() { return {SYMBOL, {BODY, BALL}, {REST_FRAME, TURNED_FRAME}}; }

GachaMachine::GachaMachine(const rt::Library& library, const std::string& symbol) : rt::Clip(library, symbol) {
    body_ = requiredChild(BODY);
    // The body never changes: one bitmap, re-blitted every frame, even while the globe jiggles.
    body_->setCacheAsBitmap(true);
    addFrameScript(TURNED_FRAME, [this] { end(); });
    addEventListener(rt::PointerEvent::CLICK, rt::Listener([this](rt::Event&) { onTap(); }));
    finishListener_ = rt::Listener([this](rt::Event&) { onGachaFinish(); });
    vesk::EventManager::instance().addEventListener(Title::GACHA_FINISH, finishListener_);
    instance_ = this;
}

GachaMachine::~GachaMachine() {
    vesk::EventManager::instance().removeEventListener(Title::GACHA_FINISH, finishListener_);
    if (instance_ == this) instance_ = nullptr;
}

void GachaMachine::start() {
    vesk::SoundSystem::playSE(TURN_SE);
    gotoAndStop(REST_FRAME);
    play();
}

void GachaMachine::end() {
    if (GachaBall* capsule = ball()) capsule->play();
}

GachaBall* GachaMachine::ball() const { return child(BALL).get(); }

// The bubble speaks at once; a reward offer, queued like every scene start, opens above it on
// the next frame.
void GachaMachine::onTap() {
    if (DataManager::currentCoin() >= Config::MINUS_COIN) {
        if (Title* title = Title::instance()) title->startGacha();
        return;
    }
    if (rewardReady()) vesk::SceneManager::start<RewardScene>();
    if (BabaMessage* bubble = BabaMessage::instance()) bubble->start(std::string(Config::MES_MONEY));
}

void GachaMachine::onGachaFinish() {
    if (Title* title = Title::instance()) title->gotoAndStop(REST_FRAME);
    gotoAndStop(REST_FRAME);
}

}  // namespace wq
