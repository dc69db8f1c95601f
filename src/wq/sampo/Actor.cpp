#include "wq/sampo/Actor.h"

namespace wq {

namespace {

// Measured on whatever frame a counted actor shows when a newcomer is placed.
const rt::ArtPart<rt::Clip> HIT{"hit", {.onEveryFrame = true}};

}  // namespace

Actor::Actor(const std::string& symbol, BaseActorManager* actorManager)
    : rt::Clip(symbol), actorManager_(actorManager), hit_(requiredChild(HIT)) {}

rt::ArtChild Actor::hitPart() { return HIT; }

}  // namespace wq
