/*
 * Keeps each subscription as a stored record, so one list, replayed in recording order, serves
 * both switching on and switching off.
 */
#include "vesktoolbox/events/EventListenerManager.h"

namespace vesk {

void EventListenerManager::addToListTheEventListener(rt::EventDispatcher* target, const std::string& type,
                                                     const rt::Listener& func, bool useCapture, int priority,
                                                     bool useWeakReference) {
    list_.emplace_back(target, type, func, useCapture, priority, useWeakReference);
}

void EventListenerManager::addEventListeners() {
    for (const auto& d : list_) d.target->addEventListener(d.type, d.func, d.useCapture, d.priority);
}

void EventListenerManager::removeEventListeners() {
    // Hands over the same type, function and capture flag that subscribing used; the priority is
    // not needed to undo it.
    for (const auto& d : list_) d.target->removeEventListener(d.type, d.func, d.useCapture);
}

}  // namespace vesk
