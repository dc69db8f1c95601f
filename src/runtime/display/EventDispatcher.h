#pragma once

#include <string>
#include <vector>

#include "runtime/display/Event.h"

namespace rt {

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Higher priority first; equal priorities in subscription order. Subscribing a listener that
    // is already subscribed for (type, useCapture) changes nothing.
    void addEventListener(const std::string& type, const Listener& listener, bool useCapture = false,
                          int priority = 0);
    // Unsubscribing a listener that is not subscribed changes nothing.
    void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    bool isSubscribed(const std::string& type, const Listener& listener, bool useCapture = false) const;

    // Calls this object's listeners (display objects propagate through the tree instead).
    // Returns false when a listener stopped the event.
    virtual bool dispatchEvent(Event& event);

protected:
    // Runs the listeners of one phase on this object. The list is copied first: a listener
    // added during the call is not called, one removed during the call still is.
    void invokeListeners(Event& event, EventPhase phase);

private:
    struct Entry {
        std::string type;
        Listener listener;
        bool useCapture;
        int priority;
    };
    std::vector<Entry> entries_;
};

}  // namespace rt
