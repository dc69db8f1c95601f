#include "wq/sampo/People.h"

#include "BaseActorManager.h"
#include "Config.h"
#include "runtime/Runtime.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/InputEvents.h"
#include "runtime/tween/TweenEngine.h"
#include "veskapplib/ad/BaseAdManager.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/game/DataManager.h"
#include "wq/game/PersonImage.h"
#include "wq/number/GraphicalNumbers.h"

namespace wq {

namespace {

const rt::ArtPart<PersonImage> IMAGE{"image"};
const rt::ArtPart<GraphicalNumbers> NUM{"num"};

// The tween engine's "_color" only tints towards a colour; this moves a tint back to none.
constexpr const char* REMOVE_TINT = "_remove_tint";

rt::PropertyApplier makeTintRemoval(rt::EventDispatcher& target, double) {
    auto* object = dynamic_cast<rt::DisplayObject*>(&target);
    if (!object) return {};
    const rt::ColorTransform from = object->colorTransform();
    return [object, from](double eased) {
        object->setColorTransform(eased == 1 ? rt::ColorTransform{} : rt::ColorTransform::interpolate(from, {}, eased));
    };
}

rt::TweenEngine& tweens() {
    rt::TweenEngine& engine = rt::Runtime::current().tweens();
    if (!engine.hasProperty(REMOVE_TINT)) engine.registerProperty(REMOVE_TINT, makeTintRemoval);
    return engine;
}

}  // namespace

rt::ArtDeclaration People::art() { return {SYMBOL, {Actor::hitPart(), IMAGE, NUM}}; }

std::shared_ptr<People> People::create(BaseActorManager& manager, int id) {
    std::shared_ptr<People> person(new People(manager, id));
    tweens().addTween(person, {{"alpha", 1}}, {.time = FADE_IN_SECONDS});
    return person;
}

People::People(BaseActorManager& manager, int id)
    : Actor(SYMBOL, &manager),
      data_(id == -1 ? DataManager::getAppearPersonID() : id),
      image_(requiredChild(IMAGE)),
      num_(requiredChild(NUM)) {
    image_->setData(data_);
    num_->setVisible(false);
    setAlpha(0);
    // A tap anywhere on the person is the person's: its picture, shadow and number take none.
    setMouseChildren(false);
    setUseHandCursor(true);
    addEventListener(rt::PointerEvent::CLICK, tapListener_);
}

int People::reaction() const {
    return data_.itemID == -1 || DataManager::checkHaveItemID(data_.itemID) ? OK : NONE;
}

int People::payout() const {
    return data_.id == PersonData::HIGURASI ? DataManager::currentCoin() : data_.coin.at(data_.type);
}

void People::onTap(rt::Event&) {
    // Still fading in: the tap does nothing to the person.
    if (!tweens().isTweening(this)) {
        if (reaction() == OK)
            help();
        else
            sendAway();
    }
    // Asked even of an ignored tap: the last person on the walk may bring an advert.
    if (manager().isEmpty() && vesk::random(Config::INST_HELP) == 0)
        if (auto* ads = vesk::BaseAdManager::instance()) ads->showInterstitialAndCacheNext();
}

// All three tweens start now; the tint's removal and the fade wait for their delays.
void People::help() {
    DataManager::helpCount(data_.id);
    stopTakingTaps();
    vesk::SoundSystem::playSE(HELP_SE);
    const auto self = std::static_pointer_cast<People>(shared_from_this());
    const std::weak_ptr<People> weak = self;
    rt::TweenEngine& engine = tweens();
    engine.addTween(self, {{"_color", HELP_COLOR}}, {.time = TINT_SECONDS, .onComplete = [weak] {
                                                         if (auto person = weak.lock()) person->pay();
                                                     }});
    engine.addTween(self, {{REMOVE_TINT, 0}}, {.time = UNTINT_SECONDS, .delay = TINT_SECONDS, .transition = "easeOutExpo"});
    engine.addTween(self, {{"alpha", 0}},
                    {.time = FADE_OUT_SECONDS,
                     .delay = TINT_SECONDS + FADE_OUT_DELAY_SECONDS,
                     .transition = "easeOutQuad",
                     .onComplete = [weak] {
                         if (auto person = weak.lock()) person->leaveLayer();
                     }});
    manager().removeExistActor(*this);
}

// The payout is read before it is added: person 28 pays the balance as it was.
void People::pay() {
    vesk::SoundSystem::playSE(PAY_SE);
    const int coins = payout();
    image_->setImage(true);
    data_.playVoice();
    DataManager::plusCoin(coins);
    num_->setNumber(coins);
    num_->setVisible(true);
    num_->setY(image_->getBounds(this).y - NUM_GAP);
}

void People::sendAway() {
    stopTakingTaps();
    const std::weak_ptr<People> weak = std::static_pointer_cast<People>(shared_from_this());
    tweens().addTween(shared_from_this(), {{"alpha", 0}}, {.time = LEAVE_SECONDS, .onComplete = [weak] {
                                                               if (auto person = weak.lock()) person->leaveLayer();
                                                           }});
    manager().removeExistActor(*this);
}

// Taps then reach whoever stands behind.
void People::stopTakingTaps() {
    removeEventListener(rt::PointerEvent::CLICK, tapListener_);
    setMouseEnabled(false);
    setUseHandCursor(false);
}

// Called from the tween's callback, which holds the person alive while the layer lets go.
void People::leaveLayer() { manager().removeActor(*this); }

}  // namespace wq
