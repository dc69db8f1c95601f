/*
 * Keeps subscriptions sorted by priority as they are added, so dispatching is a plain walk that
 * picks the matches. The event carries the shared state: dispatching sets its target and phase,
 * and listeners may set its stop flags. The result is read back from those flags.
 */
#include "runtime/display/EventDispatcher.h"

#include <algorithm>

namespace rt {

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener, bool useCapture,
                                       int priority) {
    if (!listener || isSubscribed(type, listener, useCapture)) return;
    // Stops at the first lower priority, so equals stay in order: adding 3 to 5, 3, 0 puts the new
    // entry third.
    auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.priority < priority; });
    entries_.insert(at, Entry{type, listener, useCapture, priority});
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
    std::erase_if(entries_, [&](const Entry& e) {
        return e.type == type && e.listener == listener && e.useCapture == useCapture;
    });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::isSubscribed(const std::string& type, const Listener& listener, bool useCapture) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.type == type && e.listener == listener && e.useCapture == useCapture;
    });
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // Clears stops left by an earlier dispatch, so one event object can be sent again.
    event.propagationStopped_ = event.immediateStopped_ = false;
    invokeListeners(event, EventPhase::AtTarget);
    event.phase_ = EventPhase::None;
    event.currentTarget_ = nullptr;
    return !event.propagationStopped_;
}

void EventDispatcher::invokeListeners(Event& event, EventPhase phase) {
    const bool capture = phase == EventPhase::Capturing;
    // Each copy shares ownership of its callable, so a listener that unsubscribes itself is not
    // destroyed while it runs.
    std::vector<Listener> due;
    for (const Entry& e : entries_)
        if (e.type == event.type() && e.useCapture == capture) due.push_back(e.listener);
    event.phase_ = phase;
    event.currentTarget_ = this;
    for (const Listener& l : due) {
        l(event);
        if (event.immediateStopped_) break;
    }
}

}  // namespace rt
