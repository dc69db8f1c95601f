/*
 * Delivers queued events in passes over two lists that swap roles, so what a listener queues
 * during a pass waits for a later one.
 */
#include "vesktoolbox/events/EventManager.h"

#include "runtime/Runtime.h"
#include "runtime/time/Clock.h"

namespace vesk {

EventManager& EventManager::instance() {
    static EventManager bus;
    return bus;
}

// Without a runtime the time stays at 0, so a positive budget given to tick never runs out.
double EventManager::clockMs() { return rt::Runtime::exists() ? rt::Runtime::current().clock().elapsedMs() : 0.0; }

bool EventManager::queueEvent(std::shared_ptr<rt::Event> event) {
    queues_[activeQueue_].push_back(std::move(event));
    return true;
}

bool EventManager::tick(double maxMillis) {
    const bool unlimited = maxMillis == kINFINITE;
    const double deadline = unlimited ? kINFINITE : clockMs() + maxMillis;
    const int drained = activeQueue_;
    activeQueue_ = 1 - activeQueue_;
    queues_[activeQueue_].clear();
    // Taken out first: listeners queue into the other list meanwhile.
    std::vector<std::shared_ptr<rt::Event>> pending;
    pending.swap(queues_[drained]);
    size_t next = 0;
    while (next < pending.size()) {
        auto event = pending[next++];
        dispatchEvent(*event);
        if (!unlimited && clockMs() >= deadline) break;
    }
    // With A, B and C waiting, A's listener queuing D and time up after A, the active list becomes
    // B, C, D, so the order of queuing survives the cut.
    if (next < pending.size()) {
        auto& active = queues_[activeQueue_];
        active.insert(active.begin(), pending.begin() + static_cast<std::ptrdiff_t>(next), pending.end());
        return false;
    }
    return true;
}

void EventManager::clearQueues() {
    queues_[0].clear();
    queues_[1].clear();
}

}  // namespace vesk
