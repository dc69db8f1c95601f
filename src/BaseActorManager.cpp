#include "BaseActorManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/display/Container.h"
#include "veskapplib/app/AppUtils.h"
#include "veskapplib/events/EventStrings.h"
#include "vesktoolbox/events/EventManager.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/sampo/Actor.h"

namespace {

BaseActorManager* instance_ = nullptr;

void requirePositive(int value, const char* name) {
    if (value <= 0)
        throw std::invalid_argument(std::string("BaseActorManager: ") + name + " is " + std::to_string(value) +
                                    ", not 1 or more");
}

}  // namespace

BaseActorManager::BaseActorManager(rt::Container& layer, ActorClass actorClass, int max, int gameRecoveryTime,
                                   int leavingRecoverTime)
    : layer_(layer),
      actorClass_(std::move(actorClass)),
      max_(max),
      gameRecoveryTime_(gameRecoveryTime),
      leavingRecoverTime_(leavingRecoverTime),
      timer_(1000.0 * gameRecoveryTime) {
    if (!actorClass_) throw std::invalid_argument("BaseActorManager: no actor class");
    if (max < 0) throw std::invalid_argument("BaseActorManager: max is " + std::to_string(max) + ", not 0 or more");
    requirePositive(gameRecoveryTime, "gameRecoveryTime");
    requirePositive(leavingRecoverTime, "leavingRecoverTime");

    tick_ = rt::Listener([this](rt::Event&) { setActor(); });
    activate_ = rt::Listener([this](rt::Event& e) { onActivate(e); });
    deactivate_ = rt::Listener([this](rt::Event& e) { onDeactivate(e); });
    timer_.addEventListener(rt::Timer::TIMER, tick_);
    timer_.start();
    auto& bus = vesk::EventManager::instance();
    bus.addEventListener(vesk::EventStrings::ACTIVATE, activate_);
    bus.addEventListener(vesk::EventStrings::DEACTIVATE, deactivate_);
    instance_ = this;
}

BaseActorManager::~BaseActorManager() {
    auto& bus = vesk::EventManager::instance();
    bus.removeEventListener(vesk::EventStrings::ACTIVATE, activate_);
    bus.removeEventListener(vesk::EventStrings::DEACTIVATE, deactivate_);
    if (instance_ == this) instance_ = nullptr;
}

BaseActorManager* BaseActorManager::instance() { return instance_; }

void BaseActorManager::setActor() {
    if (remainingActor() >= max_) return;
    auto actor = getActor();
    // Just behind the first child lower on the screen: nearer actors are drawn in front, and of
    // two at one height the later one. Actors on their way out still take part.
    const auto& children = layer_.children();
    const auto lower = std::find_if(children.begin(), children.end(),
                                    [&](const auto& child) { return child->y() > actor->y(); });
    layer_.addChildAt(actor, static_cast<int>(lower - children.begin()));
    actors_.push_back(std::move(actor));
}

std::shared_ptr<wq::Actor> BaseActorManager::getActor() {
    auto actor = actorClass_(*this);
    if (!actor) throw std::logic_error("BaseActorManager: the actor class made no actor");
    // On the layer while it is placed, so its area is measured in the same space as the others'.
    layer_.addChild(actor);
    for (int attempt = 1; attempt <= PLACEMENT_ATTEMPTS; ++attempt) {
        const int x = X_MIN + vesk::random(X_RANGE);
        const int y = Y_MAX - vesk::random(Y_RANGE);
        actor->setPosition(x, y);
        actor->setScale(y / SCALE_HEIGHT + SCALE_BASE);
        if (!collides(*actor)) break;
    }
    layer_.removeChild(actor.get());
    return actor;
}

bool BaseActorManager::collides(const wq::Actor& actor) const {
    // Linear scan: at most `max` counted actors, each one bounding-box test.
    return std::any_of(actors_.begin(), actors_.end(),
                       [&](const auto& other) { return actor.hit().hitTestObject(other->hit()); });
}

void BaseActorManager::recovery() {
    const int owed = vesk::AppUtils::getElapsedTime() / leavingRecoverTime_;
    // The calls past a full layer would do nothing (and draw no random number): stop there.
    for (int i = 0; i < owed && remainingActor() < max_; ++i) setActor();
}

double BaseActorManager::timeToMax() const {
    return static_cast<double>(max_ - remainingActor()) * leavingRecoverTime_;
}

int BaseActorManager::remainingActor() const { return static_cast<int>(actors_.size()); }

bool BaseActorManager::isEmpty() const { return actors_.empty(); }

bool BaseActorManager::checkMax() const { return remainingActor() == max_; }

void BaseActorManager::removeExistActor(const wq::Actor& actor) {
    std::erase_if(actors_, [&](const auto& a) { return a.get() == &actor; });
}

void BaseActorManager::removeActor(const wq::Actor& actor) { layer_.removeChild(&actor); }

void BaseActorManager::onDeactivate(rt::Event&) { timer_.stop(); }

void BaseActorManager::onActivate(rt::Event&) {
    recovery();
    // A full period from the return, whatever was left of the one cut off by leaving.
    timer_.stop();
    timer_.start();
}
