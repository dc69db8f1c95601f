/*
 * Pays an amount of coins as the popup starts and closes it on a tap. start() credits DataManager,
 * shows the sum and begins listening on the stage; end() stops listening. Because the listener
 * sits on the stage, it also hears taps meant for other things, and ownsTap() sorts those out.
 */
#include "wq/reward/GetCoinScene.h"

#include <stdexcept>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "veskapplib/scene/SceneManager.h"
#include "veskapplib/scene/SceneParam.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/game/DataManager.h"

namespace wq {

namespace {

const rt::ArtPart<rt::TextField> NUM{"num"};

}  // namespace

rt::ArtDeclaration GetCoinScene::art() { return {SYMBOL, {NUM}}; }

GetCoinScene::GetCoinScene() : vesk::PopupScene(SYMBOL, true, 0.5, false), num_(requiredChild(NUM)) {
    setPosition(240, 427);
}

void GetCoinScene::start(const std::any& param) {
    // Checked before anything else, so a wrong parameter throws with no coins paid.
    const int amount = vesk::paramAs<int>(param, SYMBOL, "the amount to pay (an int)");
    vesk::PopupScene::start(param);
    getCoin_ = amount;
    num_->setText(std::to_string(getCoin_));
    DataManager::plusCoin(getCoin_);
    vesk::SoundSystem::playSE(COIN_SE);
    // Safe from the tap that led here: a popup starts at the delivery of queued events, after
    // the frame's input has been handled.
    rt::Runtime::current().stage().addEventListener(rt::PointerEvent::CLICK, stageTap_);
}

void GetCoinScene::end() {
    vesk::PopupScene::end();
    // The stage isn't part of this popup, so the listener has to be taken off it explicitly.
    rt::Runtime::current().stage().removeEventListener(rt::PointerEvent::CLICK, stageTap_);
}

void GetCoinScene::onStageTap(rt::Event& e) {
    if (ownsTap(e)) pop();
}

bool GetCoinScene::ownsTap(const rt::Event& e) const {
    if (vesk::SceneManager::currentScene().get() != this) return false;
    // A target that is missing or isn't a display object can't be placed in the tree, so the tap
    // is refused.
    const auto* target = dynamic_cast<const rt::DisplayObject*>(e.target());
    if (!target) return false;
    // Climbs from the target to find the popup itself or a part of it.
    for (const rt::DisplayObject* o = target; o; o = o->parent())
        if (o == this) return true;
    // Climbs from the popup's parent to find a tapped container around it. A target in a sibling
    // branch is met by neither climb and ends in false.
    for (const rt::DisplayObject* o = parent(); o; o = o->parent())
        if (o == target) return true;
    return false;
}

}  // namespace wq
