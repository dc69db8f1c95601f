/*
 * Runs an application frame by frame and checks what its root does on updates, on going to the
 * background and back, and on the back key. Listeners, a ticking process and a real save record
 * append to one shared journal, so each test compares a single list that also proves the order.
 * Input is injected into the platform and takes effect on the next frame run; the key test calls
 * the stage directly and needs no frame. The journal is emptied before each test, and the
 * listeners are taken off the event manager after it.
 */
#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "runtime/display/InputEvents.h"
#include "veskapplib/events/EventStrings.h"
#include "runtime/platform/Log.h"
#include "veskapplib/save/BaseSaveManager.h"
#include "vesktoolbox/events/KeyEvent.h"

using namespace vesk;
using testsupport::AppFixture;

namespace {

// Kept outside the fixture because RecordingSave and Ticker write to it too.
std::vector<std::string> journal;

// A real record in the run's temporary folder; each save is journalled with the quit time it
// holds at that moment.
class RecordingSave : public BaseSaveManager {
public:
    RecordingSave() {
        // A save is recognised by its log line, and the quit time is read while that line is being
        // logged. The cast drops the fraction of a millisecond, so expected values have to be cut
        // the same way.
        rt::Log::toSink([this](const std::string& line) {
            if (line == "セーブ実行") journal.push_back("save@" + std::to_string(static_cast<long long>(quitDate())));
        });
        initialize(1);
    }
    ~RecordingSave() override { rt::Log::toSink(nullptr); }
};

class Ticker : public Process {
public:
    void onUpdate(int delta) override {
        Process::onUpdate(delta);
        journal.push_back("process");
    }
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void TearDown() override {
        // The event manager is reached through instance() and outlives the test, while the
        // callbacks capture the test's locals by reference. A listener left behind would run on
        // dead variables in a later test.
        for (auto& [name, l] : listeners) EventManager::instance().removeEventListener(name, l);
    }
    void hear(const std::string& name, std::function<void(rt::Event&)> also = nullptr) {
        // The name goes into the journal before the extra callback runs, so whatever the callback
        // adds comes after it.
        listeners.emplace_back(name, rt::Listener([name, also](rt::Event& e) {
            journal.push_back(name);
            if (also) also(e);
        }));
        EventManager::instance().addEventListener(name, listeners.back().second);
    }
    std::vector<std::pair<std::string, rt::Listener>> listeners;
};

}  // namespace

TEST_F(DocumentTest, EachFrameSendsUpdateThenDeliversQueuedEventsThenUpdatesProcesses) {
    AppFixture app;
    hear(EventStrings::UPDATE);
    hear("queued");
    app.root->mainProcessManager().attach(std::make_shared<Ticker>());
    EventManager::instance().queueEvent(std::make_shared<rt::Event>("queued"));
    app.runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"app_update", "queued", "process"}));
}

TEST_F(DocumentTest, GoingToTheBackgroundThrottlesStoresTheQuitTimeSavesThenAnnounces) {
    AppFixture app;
    RecordingSave save;
    app.runFrames(3);
    // Read before the deactivating frame. That frame moves the clock on by 1000/30 ms, about 33.3,
    // before the quit time is stored, hence the addition in the expected value.
    const double expectedQuit = app.runtime.clock().epochMs();
    hear(EventStrings::DEACTIVATE, [&](rt::Event&) {
        journal.push_back(std::string("active=") + (app.root->active() ? "true" : "false"));
        journal.push_back("fps=" + std::to_string(app.runtime.stage().frameRate()));
    });
    app.platform.injectInput({rt::InputEvent::Kind::Deactivate});
    app.runFrames(1);
    // Stops here on a wrong length, since the checks below index four entries.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0], "save@" + std::to_string(static_cast<long long>(expectedQuit + 1000.0 / 30)));
    EXPECT_EQ(journal[1], "app_deactivate");
    EXPECT_EQ(journal[2], "active=false");
    // std::to_string prints a double with six decimals, so a throttled rate of 0.01 reads
    // 0.010000.
    EXPECT_EQ(journal[3], "fps=0.010000");
}

TEST_F(DocumentTest, FramesInTheBackgroundDoNothingAndQueuedEventsWait) {
    AppFixture app;
    hear(EventStrings::UPDATE);
    hear("queued");
    app.root->mainProcessManager().attach(std::make_shared<Ticker>());
    app.platform.injectInput({rt::InputEvent::Kind::Deactivate});
    app.runFrames(1);
    // The deactivating frame may have journalled entries of its own; they are dropped so that only
    // the background frames count.
    journal.clear();
    EventManager::instance().queueEvent(std::make_shared<rt::Event>("queued"));
    app.runFrames(2);
    EXPECT_TRUE(journal.empty());
    // Added just before the return, so the activation is expected at the head of the list, ahead
    // of the update of the same frame.
    hear(EventStrings::ACTIVATE);
    app.platform.injectInput({rt::InputEvent::Kind::Activate});
    app.runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"app_activate", "app_update", "queued", "process"}));
    EXPECT_DOUBLE_EQ(app.runtime.stage().frameRate(), 30);
}

TEST_F(DocumentTest, ActivationBeforeAnyDeactivationIsIgnored) {
    AppFixture app;
    hear(EventStrings::ACTIVATE);
    app.platform.injectInput({rt::InputEvent::Kind::Activate});
    app.runFrames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DocumentTest, TwoDeactivationsSaveTwiceAndTheSecondQuitTimeWins) {
    AppFixture app;
    RecordingSave save;
    app.platform.injectInput({rt::InputEvent::Kind::Deactivate});
    app.runFrames(1);
    const double first = save.quitDate();
    app.platform.injectInput({rt::InputEvent::Kind::Deactivate});
    app.runFrames(1);
    // rfind with position 0 matches only at the start of the entry, so this counts the entries
    // beginning with save@.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& l) { return l.rfind("save@", 0) == 0; }), 2);
    // The frame run between the two deactivations advances the clock, so the second time must be
    // strictly later.
    EXPECT_GT(save.quitDate(), first);
}

TEST_F(DocumentTest, AFractionalAuthoredFrameRateIsRestoredAsItsWholePart) {
    AppFixture app("", 24.75);
    EXPECT_EQ(app.root->authoringFrameRate(), 24);
    app.platform.injectInput({rt::InputEvent::Kind::Deactivate});
    app.runFrames(1);
    app.platform.injectInput({rt::InputEvent::Kind::Activate});
    app.runFrames(1);
    EXPECT_DOUBLE_EQ(app.runtime.stage().frameRate(), 24);
}

TEST_F(DocumentTest, BackKeyBecomesKeyEventsOnTheBusAndIsSwallowed) {
    AppFixture app;
    std::vector<int> keys;
    // The cast relies on events sent under these two names being KeyEvent objects.
    hear(KeyEvent::KEY_DOWN, [&](rt::Event& e) { keys.push_back(static_cast<KeyEvent&>(e).key); });
    hear(KeyEvent::KEY_UP, [&](rt::Event& e) { keys.push_back(static_cast<KeyEvent&>(e).key); });
    EXPECT_TRUE(app.runtime.stage().keyDown(rt::KeyboardEvent::BACK)) << "the platform's default is suppressed";
    EXPECT_TRUE(app.runtime.stage().keyUp(rt::KeyboardEvent::BACK));
    EXPECT_FALSE(app.runtime.stage().keyDown(65)) << "other keys are left alone";
    // Key 65 leaves no entry, so it is neither swallowed nor passed on to the bus.
    EXPECT_EQ(journal, (std::vector<std::string>{"key_down", "key_up"}));
    EXPECT_EQ(keys, (std::vector<int>{KeyEvent::BACK, KeyEvent::BACK}));
}
