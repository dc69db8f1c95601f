/*
 * Exercises the process list: updateProcesses initialises and updates the attached processes in
 * order, then a killed one leaves and its successor takes over. Probes write their init and update
 * entries into one log shared with the fixture, so its order shows what ran in which pass. A probe
 * can also act from inside its own update, which lets a test attach or kill in the middle of a
 * pass. The last test puts one manager inside another.
 */
#include <gtest/gtest.h>

#include "vesktoolbox/events/EventManager.h"
#include "vesktoolbox/process/ProcessManager.h"

using namespace vesk;

namespace {

// Records its updates and can act from inside them.
class Probe : public Process {
public:
    Probe(std::string id, std::vector<std::string>& log) : Process(std::move(id)), log_(log) {}
    void onInitialize() override {
        Process::onInitialize();
        log_.push_back(id() + ":init");
    }
    void onUpdate(int delta) override {
        Process::onUpdate(delta);
        log_.push_back(id() + ":update");
        // Runs after the entry is logged, so an update that kills its own process still shows in
        // the log.
        if (whileUpdating) whileUpdating();
    }
    std::function<void()> whileUpdating;

private:
    std::vector<std::string>& log_;
};

// Adds nothing but a type of its own, for the lookups that compare the exact class.
class Other : public Probe {
    using Probe::Probe;
};

class ProcessManagerTest : public ::testing::Test {
protected:
    // Declared ahead of pm and so destroyed after it: probes that the manager still holds at the
    // end keep a valid reference to the log.
    std::vector<std::string> log;
    ProcessManager pm;
    std::shared_ptr<Probe> probe(const std::string& id) { return std::make_shared<Probe>(id, log); }
};

}  // namespace

TEST_F(ProcessManagerTest, ProcessAttachedDuringAPassIsFirstUpdatedInTheNext) {
    auto a = probe("a");
    auto late = probe("late");
    a->whileUpdating = [&] {
        // This runs again in the second pass, when late is already listed, and must not attach it
        // twice.
        if (!late->attached()) pm.attach(late);
    };
    pm.attach(a);
    pm.updateProcesses(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:init", "a:update"}));
    log.clear();
    pm.updateProcesses(0);
    // Attaching alone does not initialise: the init entry of late comes in the second pass, right
    // before its first update.
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "late:init", "late:update"}));
}

TEST_F(ProcessManagerTest, KillInOwnUpdateLeavesInThatPassAndTheSuccessorStartsNextPass) {
    auto a = probe("a"), b = probe("b");
    a->setNext(b);
    a->whileUpdating = [&] { a->setKill(true); };
    pm.attach(a);
    pm.updateProcesses(0);
    EXPECT_FALSE(a->attached());
    EXPECT_TRUE(b->attached());
    // The pass takes a out and puts b in, so the length is 1 before and after.
    EXPECT_EQ(pm.getList().size(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"a:init", "a:update"})) << "the successor waits for the next pass";
    pm.updateProcesses(0);
    EXPECT_EQ(log.back(), "b:update");
}

TEST_F(ProcessManagerTest, PausedAndKilledIsNotUpdatedButRemoved) {
    auto a = probe("a");
    pm.attach(a);
    a->setPaused(true);
    a->setKill(true);
    // The pause holds back the init as well as the update, so the log stays empty, but it does not
    // keep a killed process in the list.
    pm.updateProcesses(0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(pm.hasProcesses());
}

TEST_F(ProcessManagerTest, ChainLastFuncMovesAlongAndRunsOnceWhenTheLastEnds) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    a->setTail(b);
    // setTail adds at the end of the chain, so this call puts c behind b and does not replace it:
    // a, b, c.
    a->setTail(c);
    EXPECT_EQ(a->getTail(), c.get());
    int lastRuns = 0;
    bool cStillAttachedWhenItRan = false;
    // Set on the head only. The callback is handed from a to b and from b to c as each ends, and
    // runs when c ends with no successor.
    a->setLastFunc([&] {
        ++lastRuns;
        cStillAttachedWhenItRan = c->attached();
    });
    // A raw pointer: a process holding a shared pointer to itself would never be freed.
    for (auto& p : {a, b, c}) p->whileUpdating = [q = p.get()] { q->setKill(true); };
    pm.attach(a);
    pm.updateProcesses(0);  // a ends, b joins
    pm.updateProcesses(0);  // b ends, c joins
    EXPECT_EQ(lastRuns, 0);
    pm.updateProcesses(0);  // c ends: the chain's callback
    EXPECT_EQ(lastRuns, 1);
    EXPECT_TRUE(cStillAttachedWhenItRan) << "it runs just before the last process is detached";
    EXPECT_FALSE(pm.hasProcesses());
}

TEST_F(ProcessManagerTest, PreNextFuncRunsBeforeTheSuccessorIsAttached) {
    auto a = probe("a"), b = probe("b");
    a->setNext(b);
    // Starts at the failing value, so the check below also fails when the callback does not run at
    // all.
    bool bAttachedAtPreNext = true;
    a->setPreNextFunc([&] { bAttachedAtPreNext = b->attached(); });
    a->setKill(true);
    pm.attach(a);
    a->setKill(true);  // attaching clears kill
    pm.updateProcesses(0);
    EXPECT_FALSE(bAttachedAtPreNext);
    EXPECT_TRUE(b->attached());
}

TEST_F(ProcessManagerTest, ReattachedProcessInitialisesAgainWithEmptyCallbacks) {
    auto a = probe("a");
    int updates = 0, attaches = 0;
    a->setUpdateFunc([&] { ++updates; });
    a->setAttachFunc([&] { ++attaches; });
    pm.attach(a);
    pm.updateProcesses(0);
    pm.detach(a.get());
    pm.detach(a.get());  // not listed: nothing
    // The detached process comes back without the two callbacks, so both counters stay at 1, while
    // the second pass writes a second init entry.
    pm.attach(a);
    pm.updateProcesses(0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(attaches, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:init"), 2);
}

TEST_F(ProcessManagerTest, RecordedListenersFollowAttachPauseResumeDetach) {
    auto& bus = EventManager::instance();
    auto a = probe("a");
    int heard = 0;
    rt::Listener l([&](rt::Event&) { ++heard; });
    a->eventListenerManager().addToListTheEventListener(&bus, "ping", l);
    // Of the five pings the second and the fourth are heard: the others come before attaching,
    // during the pause and after detaching, when the recorded listener is off the bus.
    auto ping = [&] {
        rt::Event e("ping");
        bus.dispatchEvent(e);
    };
    ping();
    pm.attach(a);
    ping();
    a->setPaused(true);
    ping();
    a->setPaused(false);
    // Resuming a process that is already running must change nothing.
    a->setPaused(false);
    ping();
    pm.detach(a.get());
    ping();
    EXPECT_EQ(heard, 2);
}

TEST_F(ProcessManagerTest, QueriesByExactClassIdAndIndex) {
    auto a = probe("a");
    auto o1 = std::make_shared<Other>("o1", log), o2 = std::make_shared<Other>("o2", log);
    pm.attach(a);
    pm.attach(o1);
    pm.attach(o2);
    EXPECT_EQ(pm.getProcessType(typeid(Probe)), a) << "a subclass is not of the class";
    EXPECT_EQ(pm.getProcessTypeList(typeid(Other)).size(), 2u);
    EXPECT_EQ(pm.getProcessTypeIndex(typeid(Other)), 1);
    EXPECT_EQ(pm.getProcessTypeIndex(typeid(ProcessManager)), -1);
    EXPECT_EQ(pm.getProcessID("o2"), o2);
    auto front = probe("front");
    // The list is a, o1, o2; the new entry goes ahead of the first Other, which gives a, front,
    // o1, o2.
    pm.attachInFront(front, typeid(Other));
    EXPECT_EQ(pm.getProcessIndex(front.get()), 1);
    // Moves a from index 0 to the last place: front, o1, o2, a. The top process is the one at the
    // end, and index 4 is just past it.
    pm.setProcessIndex(a.get(), 3);
    EXPECT_EQ(pm.getTopProcess(), a);
    EXPECT_EQ(pm.getProcessAt(4), nullptr);
    // Marks both entries as killed but leaves them listed until the next pass, which is why a
    // successor given to o1 below still makes the class active.
    pm.typeDetach(typeid(Other));
    EXPECT_FALSE(pm.isProcessActive(typeid(Other)));
    o1->setNext(probe("after"));
    EXPECT_TRUE(pm.isProcessActive(typeid(Other))) << "killed but with a successor still counts";
    pm.updateProcesses(0);
    EXPECT_EQ(pm.getProcessTypeList(typeid(Other)).size(), 0u);
    ProcessManager empty;
    EXPECT_EQ(empty.getTopProcess(), nullptr);
    EXPECT_EQ(empty.getProcessAt(0), nullptr);
}

TEST_F(ProcessManagerTest, AttachLastIdQueuesBehindTheSameId) {
    auto first = probe("fx"), second = probe("fx");
    pm.attach(first);
    // An entry with the id fx is already listed, so second becomes its successor and the length
    // stays 1.
    pm.attachLastID(second);
    EXPECT_EQ(pm.length(), 1);
    EXPECT_EQ(first->next(), second);
    first->setKill(true);
    pm.updateProcesses(0);
    EXPECT_TRUE(second->attached());
}

TEST_F(ProcessManagerTest, NestedManagerUpdatesItsEntriesAndPausingItFreezesThem) {
    auto inner = std::make_shared<ProcessManager>("inner");
    auto a = probe("a");
    inner->attach(a);
    pm.attach(inner);
    // One pass of the outer manager updates inner as an entry, and inner in turn runs a pass over
    // its own list.
    pm.updateProcesses(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:init", "a:update"}));
    inner->setPaused(true);
    pm.updateProcesses(0);
    EXPECT_EQ(log.size(), 2u);
}
