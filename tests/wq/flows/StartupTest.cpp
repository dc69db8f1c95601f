/*
 * Starts the whole game on a save folder and checks which scenes, services, reminders and saved
 * values come out of it. Each test has its own DataFolder, and a second launch on the same folder
 * plays the part of the next start, reading what the one before stored. Scenes reach the stack
 * only once a frame has run, while the start-up service calls and the loaded save are checked
 * without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Config.h"
#include "../../support/LaunchFixture.h"
#include "wq/data/ItemData.h"
#include "wq/gacha/Title.h"
#include "wq/game/DataManager.h"
#include "wq/save/SaveDataManager.h"
#include "wq/story/ImageScene.h"
#include "wq/story/IntroScene.h"

using testsupport::DataFolder;
using testsupport::Launch;

namespace {

// rfind with position 0 matches only at the start of an entry, so a call is found whatever
// arguments follow the prefix.
bool called(const rt::FakeAdService& ads, const std::string& prefix) {
    return std::any_of(ads.calls().begin(), ads.calls().end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

TEST(Startup, FirstLaunchPutsTheOpeningStoryOverTheStreet) {
    DataFolder folder;
    Launch game(folder.path);
    // Both requests are queued: nothing is on the stack until the first frame delivers them.
    EXPECT_TRUE(vesk::SceneManager::stack().empty());
    game.runFrames(1);

    const auto& stack = vesk::SceneManager::stack();
    // ASSERT, because the lines below index the stack: entry 0 is the base scene, entry 1 the
    // popup over it.
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<wq::ImageScene>(stack[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<wq::IntroScene>(stack[1]), nullptr);
    EXPECT_EQ(wq::SaveDataManager::instance()->peopleNum(), 0);
}

TEST(Startup, ServicesComeUpOnceWithTheirSettings) {
    DataFolder folder;
    Launch game(folder.path);
    // Comparing the whole list also catches a property set up twice.
    EXPECT_EQ(game.analytics->properties(), std::vector<std::string>{std::string(Config::ANALYTICS_ID)});
    EXPECT_EQ(game.analytics->screenViews(), std::vector<std::string>{"default"});
    EXPECT_EQ(game.notifications->registrations(), 1);
    EXPECT_TRUE(called(*game.ads, "showBanner SMART_BANNER")) << "banner at the bottom in the phone size";
    EXPECT_TRUE(called(*game.ads, "startRewarded"));
    EXPECT_TRUE(called(*game.ads, "loadInterstitial"));
}

TEST(Startup, LaterLaunchesPutALaunchStoryOverTheCounter) {
    DataFolder folder;
    Launch::launchOnceAndTellTheOpeningStory(folder.path);
    Launch second(folder.path);
    second.runFrames(1);
    const auto& stack = vesk::SceneManager::stack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<wq::Title>(stack[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<wq::IntroScene>(stack[1]), nullptr);
}

// What is left pending when the player leaves, by the menu switch and the items owned.
TEST(Startup, TheItemReminderIsScheduledOnLeavingAndCancelledOnReturn) {
    struct Case {
        bool notificationFlag;
        bool allItemsOwned;
        bool scheduled;
        const char* why;
    };
    const Case cases[] = {
        {true, false, true, "items still to find: remind in a day"},
        {true, true, false, "every item owned: nothing to announce"},
        {false, false, false, "the player switched reminders off"},
    };
    for (const Case& c : cases) {
        // A new folder and launch for each row, so items given in one row are not owned in the
        // next.
        DataFolder folder;
        Launch game(folder.path);
        game.runFrames(1);
        wq::SaveDataManager::instance()->setNotificationFlag(c.notificationFlag);
        if (c.allItemsOwned)
            for (int id = 1; id <= wq::ItemData::MAX; ++id) wq::DataManager::getHelpItem(id);
        game.goToBackground();

        const auto& pending = game.notifications->pending();
        // Has to stop the test on a mismatch, as at() below throws for a missing id.
        ASSERT_EQ(pending.count(Gacha::NOTIFICATION_ITEM_ID), c.scheduled ? 1u : 0u) << c.why;
        if (c.scheduled) {
            const auto& n = pending.at(Gacha::NOTIFICATION_ITEM_ID);
            EXPECT_DOUBLE_EQ(n.secondsFromNow, 24 * 60 * 60) << c.why;
            EXPECT_EQ(n.title, Config::NOTIFICATION_TITLE) << c.why;
            EXPECT_EQ(n.body, Config::NOTIFICATION_ITEM_MESSAGE) << c.why;
        }
        game.comeBack();
        // The whole map must be empty, so a reminder of another kind left pending fails here too.
        EXPECT_TRUE(game.notifications->pending().empty()) << c.why;
    }
}

TEST(Startup, LeavingSavesWhatThePlayerHas) {
    DataFolder folder;
    {
        // The inner block ends the first launch before the second opens the same folder. The test
        // makes no save call of its own; going to the background is the step that has to store the
        // values.
        Launch first(folder.path);
        first.runFrames(1);
        wq::DataManager::plusCoin(234);
        wq::DataManager::getNeta(12);
        first.goToBackground();
    }
    Launch second(folder.path);
    EXPECT_EQ(wq::DataManager::currentCoin(), Config::INIT_COIN + 234);
    EXPECT_TRUE(wq::DataManager::checkNetaFlag(12));
}

}  // namespace
