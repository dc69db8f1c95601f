#pragma once

#include <string>

#include "runtime/display/EventDispatcher.h"

namespace vesk {

// One recorded subscription. The target must outlive the record's subscriptions (a process
// records listeners on itself, its children, the stage or the bus).
struct EventListenerData {
    EventListenerData(rt::EventDispatcher* target, std::string type, rt::Listener func, bool useCapture = false,
                      int priority = 0, bool useWeakReference = false)
        : target(target), type(std::move(type)), func(std::move(func)), useCapture(useCapture), priority(priority),
          useWeakReference(useWeakReference) {}

    rt::EventDispatcher* target;
    std::string type;
    rt::Listener func;
    bool useCapture;
    int priority;
    // Kept for the record's shape; subscriptions are held by identity, so it changes nothing.
    bool useWeakReference;
};

}  // namespace vesk
