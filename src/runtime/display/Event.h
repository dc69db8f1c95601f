#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
    // Sent by the runtime: every frame to every object in the display tree, and on the stage
    // when the application goes to or returns from the background.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    // Sent, without bubbling, to an object and each of its descendants as they enter or are
    // about to leave a stage's tree.
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }

    // Listeners on the current object still run; no further object hears the event.
    void stopPropagation() { propagationStopped_ = true; }
    // No further listener, on this object or another, hears the event.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool isPropagationStopped() const { return propagationStopped_; }
    bool isImmediatePropagationStopped() const { return immediateStopped_; }

    // The event as the payload class its name promises. A plain Event sent under such a name is
    // the sender's mistake: as() refuses it with a std::logic_error naming the event and both
    // classes. A listener hearing several kinds tests for one with tryAs(), null if it is not one.
    template <std::derived_from<Event> E>
    E& as() {
        if (E* payload = tryAs<E>()) return *payload;
        throwNotA(typeid(E));
    }
    template <std::derived_from<Event> E>
    const E& as() const {
        if (const E* payload = tryAs<E>()) return *payload;
        throwNotA(typeid(E));
    }
    template <std::derived_from<Event> E>
    E* tryAs() {
        return dynamic_cast<E*>(this);
    }
    template <std::derived_from<Event> E>
    const E* tryAs() const {
        return dynamic_cast<const E*>(this);
    }

private:
    friend class EventDispatcher;
    friend class DisplayObject;

    [[noreturn]] void throwNotA(const std::type_info& expected) const;

    std::string type_;
    bool bubbles_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::None;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
};

// A callable with an identity: copies of one Listener are the same subscription, so
// subscribing it twice changes nothing and unsubscribing it is exact. Two Listeners made from
// the same lambda are different subscriptions; keep the Listener to unsubscribe it.
class Listener {
public:
    Listener() = default;
    template <class F>
        requires std::invocable<F&, Event&> && (!std::same_as<std::decay_t<F>, Listener>)
    explicit Listener(F f) : fn_(std::make_shared<const std::function<void(Event&)>>(std::move(f))) {}

    void operator()(Event& e) const {
        if (fn_) (*fn_)(e);
    }
    explicit operator bool() const { return fn_ != nullptr; }
    bool operator==(const Listener& o) const { return fn_ == o.fn_; }

private:
    std::shared_ptr<const std::function<void(Event&)>> fn_;
};

}  // namespace rt
