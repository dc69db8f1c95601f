#pragma once

#include <vector>

#include "vesktoolbox/events/EventListenerData.h"

namespace vesk {

// Subscriptions recorded once and switched on and off with a process's lifecycle. Repeating a
// subscription that is in place, or undoing one that is not, changes nothing.
class EventListenerManager {
public:
    void addToListTheEventListener(rt::EventDispatcher* target, const std::string& type, const rt::Listener& func,
                                   bool useCapture = false, int priority = 0, bool useWeakReference = false);
    void addEventListeners();
    void removeEventListeners();
    const std::vector<EventListenerData>& list() const { return list_; }

private:
    std::vector<EventListenerData> list_;
};

}  // namespace vesk
