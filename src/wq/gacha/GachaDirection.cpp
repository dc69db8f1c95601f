/*
 * Holds the machine area together and puts out an opened capsule's light when a popup arrives.
 * Scene events come through the shared EventManager, and the capsule is looked up anew each time
 * through the current GachaMachine, so no pointer to it is kept here.
 */
#include "wq/gacha/GachaDirection.h"

#include <string>

#include "runtime/assets/Library.h"
#include "veskapplib/scene/GameScene.h"
#include "veskapplib/scene/SceneEvent.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/gacha/GachaBall.h"
#include "wq/gacha/GachaMachine.h"
#include "wq/game/BabaMessage.h"
#include "wq/scroll/ScrollTable.h"

namespace wq {

namespace {

const rt::ArtPart<ScrollTable> CONTAINER{"container"};
const rt::ArtPart<BabaMessage> MES{"mes"};

}  // namespace

rt::ArtDeclaration GachaDirection::art() { return {SYMBOL, {CONTAINER, MES}}; }

GachaDirection::GachaDirection(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol), container_(requiredChild(CONTAINER)), mes_(requiredChild(MES)) {
    vesk::EventManager::instance().addEventListener(vesk::SceneEvent::ATTACH, attachListener_);
}

GachaDirection::~GachaDirection() {
    // The listener captures `this`, so it has to be gone before the object is.
    vesk::EventManager::instance().removeEventListener(vesk::SceneEvent::ATTACH, attachListener_);
}

void GachaDirection::start() { container_->start(0); }

void GachaDirection::setTouchEnabled(bool enabled) {
    // Both flags move together because touchEnabled is true only when both are set.
    setMouseEnabled(enabled);
    setMouseChildren(enabled);
}

// The capsule stays open on its last frame until the pull ends; only its light goes.
void GachaDirection::onSceneAttached(rt::Event& e) {
    const auto& attached = e.as<vesk::SceneEvent>();
    if (!attached.scene || attached.scene->type() != vesk::GameScene::TYPE_POPUP) return;
    GachaMachine* machine = GachaMachine::instance();
    GachaBall* capsule = machine ? machine->ball() : nullptr;
    // The machine may hold no capsule at this moment, and one on any other frame keeps its burst,
    // so a popup over a closed capsule changes nothing.
    if (!capsule || capsule->currentFrame() != GachaBall::OPENED_FRAME) return;
    if (auto burst = capsule->getChildByName(BURST)) burst->setVisible(false);
}

}  // namespace wq
