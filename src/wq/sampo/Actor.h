#pragma once

#include <memory>
#include <string>

#include "runtime/assets/ArtDeclaration.h"
#include "runtime/display/Clip.h"

class BaseActorManager;

namespace wq {

// Whatever an actor manager spawns: a clip from the library whose child `hit` is its area for
// the placement's overlap test. It knows the manager that made it (none when built by hand).
class Actor : public rt::Clip {
public:
    // Throws std::invalid_argument when the symbol lacks the clip `hit`.
    Actor(const std::string& symbol, BaseActorManager* actorManager);

    rt::Clip& hit() const { return *hit_; }
    BaseActorManager* actorManager() const { return actorManager_; }

    // The part of an actor's art every actor needs (`hit`); a subclass's art() adds its own.
    static rt::ArtChild hitPart();

private:
    BaseActorManager* actorManager_;
    std::shared_ptr<rt::Clip> hit_;
};

}  // namespace wq
