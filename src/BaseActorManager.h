#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/time/Timer.h"

namespace rt {
class Container;
}

namespace wq {
class Actor;
}

// Fills a display layer with actors of one class over time: one every `gameRecoveryTime`
// seconds while the game runs, up to `max` active at once, each placed at a random spot of the
// band that avoids the others and drawn in depth order by its y. The actors owed for the time
// away (one per `leavingRecoverTime` seconds since the stored quit time) arrive by recovery().
//
// An actor is counted from its arrival until removeExistActor (it is then still shown, and no
// longer blocks a slot or a placement), and shown until removeActor.
class BaseActorManager {
public:
    // Makes one actor for this manager (the actor class's constructor).
    using ActorClass = std::function<std::shared_ptr<wq::Actor>(BaseActorManager&)>;

    // The band actors are placed in, in the layer's coordinates: x = X_MIN + random(X_RANGE),
    // y = Y_MAX - random(Y_RANGE), both axes scaled by y / SCALE_HEIGHT + SCALE_BASE.
    static constexpr int X_MIN = 50;
    static constexpr int X_RANGE = 380;
    static constexpr int Y_MAX = 654;
    static constexpr int Y_RANGE = 450;
    static constexpr double SCALE_HEIGHT = 854;
    static constexpr double SCALE_BASE = 0.5;
    // The last attempt's placement stands even when it overlaps.
    static constexpr int PLACEMENT_ATTEMPTS = 11;

    // Starts the spawn timer at once and follows the application's activation on the event bus.
    BaseActorManager(rt::Container& layer, ActorClass actorClass, int max, int gameRecoveryTime,
                     int leavingRecoverTime);
    virtual ~BaseActorManager();
    BaseActorManager(const BaseActorManager&) = delete;
    BaseActorManager& operator=(const BaseActorManager&) = delete;

    // The manager last built; null when it is gone.
    static BaseActorManager* instance();

    // One more actor, unless `max` are active.
    void setActor();
    // A new actor, placed, not yet added anywhere.
    std::shared_ptr<wq::Actor> getActor();
    // The actors owed for the whole seconds since the stored quit time.
    void recovery();
    // Seconds away from the game until the layer is full.
    double timeToMax() const;
    int remainingActor() const;
    bool isEmpty() const;
    bool checkMax() const;
    // The actor stops counting; it stays shown. Nothing for an actor not counted.
    void removeExistActor(const wq::Actor& actor);
    // The actor leaves the layer; the count is not touched.
    void removeActor(const wq::Actor& actor);

    // The counted actors, in order of arrival.
    const std::vector<std::shared_ptr<wq::Actor>>& actors() const { return actors_; }
    rt::Container& layer() const { return layer_; }
    const rt::Timer& timer() const { return timer_; }
    int max() const { return max_; }

private:
    void onActivate(rt::Event&);
    void onDeactivate(rt::Event&);
    bool collides(const wq::Actor& actor) const;

    rt::Container& layer_;
    ActorClass actorClass_;
    int max_;
    int gameRecoveryTime_;
    int leavingRecoverTime_;
    std::vector<std::shared_ptr<wq::Actor>> actors_;
    rt::Timer timer_;
    rt::Listener tick_, activate_, deactivate_;
};
