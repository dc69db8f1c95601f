/*
 * Exercises the shared event bus: queued events go out through tick, within a time budget, while
 * dispatchEvent delivers at once. One recording listener appends the type of each event it hears,
 * so the order of the vector is the order of delivery. The bus is a singleton that outlives each
 * test, so teardown has to unsubscribe the listener and empty the queues before the next one
 * starts.
 */
#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "vesktoolbox/events/EventListenerManager.h"
#include "vesktoolbox/events/EventManager.h"

using namespace vesk;

namespace {

class EventBusTest : public ::testing::Test {
protected:
    EventManager& bus = EventManager::instance();
    std::vector<std::string> delivered;
    rt::Listener record{[this](rt::Event& e) { delivered.push_back(e.type()); }};

    void listen(std::initializer_list<const char*> names) {
        for (const char* n : names) bus.addEventListener(n, record);
    }
    void TearDown() override {
        // A test that listens for a further name has to add it here, or the subscription stays on
        // the bus after the test.
        for (const char* n : {"A", "B", "C", "D"}) bus.removeEventListener(n, record);
        bus.clearQueues();
    }
};

}  // namespace

TEST_F(EventBusTest, EventQueuedDuringAPassWaitsForTheNextPass) {
    listen({"A", "B", "C"});
    rt::Listener queueC([&](rt::Event&) { bus.queueEvent(std::make_shared<rt::Event>("C")); });
    // Delivering A queues C in the middle of the pass; B was queued earlier, so the first tick
    // gives A and B, the second C.
    bus.addEventListener("A", queueC);
    bus.queueEvent(std::make_shared<rt::Event>("A"));
    bus.queueEvent(std::make_shared<rt::Event>("B"));
    EXPECT_TRUE(delivered.empty()) << "queueing delivers nothing";
    EXPECT_TRUE(bus.tick(1000));
    EXPECT_EQ(delivered, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(bus.tick(1000));
    EXPECT_EQ(delivered, (std::vector<std::string>{"A", "B", "C"}));
    bus.removeEventListener("A", queueC);
}

TEST_F(EventBusTest, ZeroBudgetDeliversExactlyOneAndKeepsTheRestInOrder) {
    listen({"A", "B", "C", "D"});
    // With no runtime the clock stands still, so the deadline of a zero budget is reached
    // after the first delivery.
    ASSERT_FALSE(rt::Runtime::exists());
    for (const char* n : {"A", "B", "C"}) bus.queueEvent(std::make_shared<rt::Event>(n));
    // False says that events are left over: B and C stay queued, and D later joins behind them.
    EXPECT_FALSE(bus.tick(0));
    EXPECT_EQ(delivered, (std::vector<std::string>{"A"}));
    bus.queueEvent(std::make_shared<rt::Event>("D"));
    EXPECT_TRUE(bus.tick(EventManager::kINFINITE));
    EXPECT_EQ(delivered, (std::vector<std::string>{"A", "B", "C", "D"})) << "the leftovers go first";
}

TEST_F(EventBusTest, SubscribingTwiceCallsOnceAndDispatchIsImmediate) {
    listen({"A"});
    bus.addEventListener("A", record);
    rt::Event a("A");
    bus.dispatchEvent(a);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(EventBusTest, ListenerRecordsAreIdempotent) {
    EventListenerManager rec;
    rec.addToListTheEventListener(&bus, "A", record);
    rec.removeEventListeners();  // not in place: nothing
    rec.addEventListeners();
    rec.addEventListeners();
    rt::Event a("A");
    bus.dispatchEvent(a);
    EXPECT_EQ(delivered.size(), 1u);
    rec.removeEventListeners();
    bus.dispatchEvent(a);
    EXPECT_EQ(delivered.size(), 1u);
}
