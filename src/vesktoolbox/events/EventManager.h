#pragma once

#include <memory>
#include <vector>

#include "runtime/display/EventDispatcher.h"

namespace vesk {

// The one event bus. Immediate dispatch calls every listener of the name in subscription order
// before returning; queued events wait for the next delivery pass (tick), which the frame loop
// runs once per frame with a time budget.
class EventManager : public rt::EventDispatcher {
public:
    // As a budget: no time limit.
    static constexpr double kINFINITE = 4294967295.0;

    static EventManager& instance();

    // Appends to the active queue; nothing is delivered now.
    bool queueEvent(std::shared_ptr<rt::Event> event);
    // One delivery pass: drains the queue that was active when the pass began, stopping once
    // the millisecond clock reaches the deadline (at least one event is delivered when any
    // waits). Undelivered events go back to the front of the active queue, ahead of those queued
    // during the pass. Returns whether the drained queue was emptied.
    bool tick(double maxMillis);
    size_t queuedCount() const { return queues_[0].size() + queues_[1].size(); }
    // Drops every queued event: the root's teardown, so a later run in the same process (tests)
    // starts with none.
    void clearQueues();

private:
    EventManager() = default;
    static double clockMs();

    std::vector<std::shared_ptr<rt::Event>> queues_[2];
    int activeQueue_ = 0;
};

}  // namespace vesk
