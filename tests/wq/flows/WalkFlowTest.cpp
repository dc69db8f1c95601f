// The walk on the real start-up: the way there from the counter and back under a black flash,
// the people arriving every 5 s whatever scene shows, helping them or sending them away, the
// catch-up after time away, the people kept across a relaunch and the reminder that the walk
// will be full. The walk empty, full and during a help is compared with committed pictures
// (tests/golden/screen_walk_*.png); the flash between the scenes goes to the test output folder
// (walk/) to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../../support/GoldenImage.h"
#include "../../support/LaunchFixture.h"
#include "Config.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Random.h"
#include "runtime/render/Renderer.h"
#include "veskapplib/scene/PopupScene.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/data/PersonData.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/DataManager.h"
#include "wq/number/GraphicalNumbers.h"
#include "wq/sampo/People.h"
#include "wq/sampo/PeopleManager.h"
#include "wq/sampo/SampoScene.h"
#include "wq/save/SaveDataManager.h"

using testsupport::DataFolder;
using testsupport::GoldenImage;
using testsupport::Launch;
using wq::DataManager;
using wq::People;
using wq::PersonData;

namespace {

// The walk's music, as the sound catalogue numbers it.
constexpr int WALK_TRACK = 1;
// From the frame that delivers the tap on a scene button, at 30 fps.
constexpr int BLACK_FRAME = 15;    // 0.5 s
constexpr int WELCOME_FRAME = 36;  // 1.2 s

wq::PeopleManager& people() { return *wq::PeopleManager::instance(); }
wq::SampoScene& walk() { return *wq::SampoScene::instance(); }

std::shared_ptr<People> person(int index) {
    return std::dynamic_pointer_cast<People>(people().actors().at(static_cast<size_t>(index)));
}
bool onLayer(const People& p) { return walk().peopleLayer().isChild(&p); }

// Seeds the one random engine so that the next arrival is `id`, drawn with what the player
// owns now.
void seedForArrival(int id) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        rt::Random::seed(seed);
        if (DataManager::getAppearPersonID() != id) continue;
        rt::Random::seed(seed);
        return;
    }
    FAIL() << "no seed brings person " << id;
}
// Seeds it so that the next draw of random(n) does (or does not) come out 0.
void seedForChance(int n, bool zero) {
    for (uint64_t seed = 1;; ++seed) {
        rt::Random::seed(seed);
        if ((vesk::random(n) == 0) != zero) continue;
        rt::Random::seed(seed);
        return;
    }
}

// A later launch at the counter, the launch story closed.
class Walk : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Random::seed(3);
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        launch();
        closeStory();
    }
    void launch() {
        rt::Random::seed(3);
        game = std::make_unique<Launch>(folder.path);
        game->runFrames(1);
    }
    void closeStory() {
        game->closeTopPopup();
        ASSERT_TRUE(game->onTop<wq::Title>());
    }
    // Through the flash, until it has gone.
    void goToTheWalk() {
        game->tapOn(wq::UILayer::instance()->sampoBtn());
        ASSERT_TRUE(game->runUntil([&] { return game->onTop<wq::SampoScene>(); }, 1));
        game->runSeconds(0.6);
    }
    // The person `id`, arriving now, its fade-in over.
    std::shared_ptr<People> arrived(int id) {
        seedForArrival(id);
        people().setActor();
        game->runSeconds(People::FADE_IN_SECONDS + 0.1);
        return std::dynamic_pointer_cast<People>(people().actors().back());
    }
    void tapOnPerson(const People& p) { game->tapOn(p.hit()); }
    // In the background for `seconds`, at its frame rate, and back.
    void away(double seconds) {
        game->goToBackground();
        const double back = game->nowMs() + seconds * 1000;
        while (game->nowMs() < back) {
            game->platform.waitForNextFrame(game->runtime.stage().frameRate(), back);
            game->runtime.runFrame();
        }
        game->comeBack();
    }
    long interstitials() const {
        return std::count(game->ads->calls().begin(), game->ads->calls().end(), "showInterstitial");
    }

    std::shared_ptr<rt::BitmapData> picture() {
        return rt::Renderer::snapshot(game->runtime.stage(), 480, 854, rt::Matrix{},
                                      0xFF000000 | Launch::library()->stageColor());
    }
    // Written to walk/NAME.png, to be looked at.
    void look(const std::string& name) {
        const std::string dir = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/walk";
        std::filesystem::create_directories(dir);
        picture()->writePng(dir + "/" + name + ".png");
    }
    // Looked at, and compared with its golden picture.
    void golden(const std::string& name) {
        look(name);
        const auto actual = picture();
        const std::string path = std::string(MUNYARI_TEST_DIR) + "/golden/screen_walk_" + name + ".png";
        if (GoldenImage::updating()) actual->writePng(path);
        EXPECT_EQ(GoldenImage::compare(*actual, path, "screen_walk_" + name), "") << name;
    }

    DataFolder folder;
    std::unique_ptr<Launch> game;
};

TEST_F(Walk, FromTheCounterAndBackUnderABlackFlash) {
    const auto counterMusic = vesk::SoundSystem::getBGM();
    ASSERT_GT(counterMusic->volume(), 0);
    game->tapOn(wq::UILayer::instance()->sampoBtn());
    game->runFrames(BLACK_FRAME / 2);
    look("flash_to_walk");
    EXPECT_GT(counterMusic->volume(), 0) << "fading";
    game->runFrames(BLACK_FRAME - BLACK_FRAME / 2 - 1);
    EXPECT_TRUE(game->onTop<wq::Title>()) << "not yet black";
    game->runFrames(1);
    EXPECT_DOUBLE_EQ(counterMusic->volume(), 0) << "faded out by full black";
    ASSERT_TRUE(game->onTop<wq::SampoScene>()) << "the walk at full black";
    EXPECT_EQ(vesk::SceneManager::stack().size(), 1u) << "a base scene replaces the counter";
    EXPECT_EQ(vesk::SoundSystem::playingBGMID(), WALK_TRACK);
    EXPECT_EQ(walk().x(), 0);
    EXPECT_EQ(walk().y(), 0) << "the walk stays at the stage's corner";
    EXPECT_EQ(walk().coinNum().number(), DataManager::currentCoin());
    game->runSeconds(0.6);
    ASSERT_TRUE(people().isEmpty()) << "the first person comes at 5 s";
    golden("empty");

    const auto walkMusic = vesk::SoundSystem::getBGM();
    game->tapOn(walk().backBtn());
    game->runFrames(BLACK_FRAME / 2);
    look("flash_to_counter");
    game->runFrames(BLACK_FRAME - BLACK_FRAME / 2);
    EXPECT_DOUBLE_EQ(walkMusic->volume(), 0);
    ASSERT_TRUE(game->onTop<wq::Title>());
    const wq::BabaMessage& bubble = *wq::BabaMessage::instance();
    game->runFrames(WELCOME_FRAME - BLACK_FRAME - 1);
    EXPECT_FALSE(bubble.visible() && bubble.txt().text() == Config::MES_RAITEN) << "not before 1.2 s";
    game->runFrames(1);
    EXPECT_TRUE(bubble.visible());
    EXPECT_EQ(bubble.txt().text(), Config::MES_RAITEN) << "welcomed 1.2 s after the tap";
}

TEST_F(Walk, PeopleArriveEveryFiveSecondsOnAnySceneAndStopAtTwenty) {
    EXPECT_TRUE(people().isEmpty());
    ASSERT_TRUE(game->runUntil([] { return people().remainingActor() == 1; }, 5));
    EXPECT_DOUBLE_EQ(game->nowMs(), 5000) << "five seconds after the start, at the counter";
    goToTheWalk();
    ASSERT_TRUE(game->runUntil([] { return people().remainingActor() == 2; }, 5));
    EXPECT_DOUBLE_EQ(game->nowMs(), 10000) << "and on the walk";
    game->runSeconds(18 * 5);
    EXPECT_EQ(people().remainingActor(), Config::PEOPLE_MAX);
    game->runSeconds(10);
    EXPECT_EQ(people().remainingActor(), Config::PEOPLE_MAX) << "nobody past twenty";
    EXPECT_EQ(walk().peopleLayer().numChildren(), Config::PEOPLE_MAX);
    golden("full");
}

// Person 1 needs no item: a help count and a free slot at the tap, the coins at 0.3 s with the
// number over the head, off the walk at 2.1 s.
TEST_F(Walk, HelpingPersonOnePaysItsCoinsCountsAHelpAndFreesItsSlotAtOnce) {
    goToTheWalk();
    arrived(PersonData::HOTOKE);
    auto first = arrived(PersonData::HOTOKE);
    const int coins = DataManager::currentCoin();
    tapOnPerson(*first);
    EXPECT_EQ(DataManager::getHelpCount(PersonData::HOTOKE), 1);
    EXPECT_EQ(people().remainingActor(), 1) << "the slot is free at once";
    EXPECT_EQ(DataManager::currentCoin(), coins);

    game->runSeconds(People::TINT_SECONDS);
    EXPECT_EQ(DataManager::currentCoin(), coins + 30);
    EXPECT_EQ(walk().coinNum().number(), coins + 30) << "the walk's counter follows";
    EXPECT_TRUE(first->num().visible());
    EXPECT_EQ(first->num().number(), 30);
    game->runSeconds(0.2);
    golden("help_payout");
    game->runSeconds(1.6);
    EXPECT_FALSE(onLayer(*first));
    EXPECT_EQ(DataManager::currentCoin(), coins + 30);
}

TEST_F(Walk, APersonIsHelpedOnlyWithTheirItem) {
    struct Case {
        bool owned;
        int coinsAfter;
        int helps;
        const char* why;
    };
    const Case cases[] = {
        {false, 1000, 0, "item 3 missing: sent away with nothing"},
        {true, 1040, 1, "item 3 owned: helped, 40 coins"},
    };
    goToTheWalk();
    for (const Case& c : cases) {
        if (c.owned) DataManager::getHelpItem(3);
        Launch::setCoins(1000);
        auto hage = arrived(PersonData::HAGE);
        const int waiting = people().remainingActor();
        tapOnPerson(*hage);
        EXPECT_EQ(people().remainingActor(), waiting - 1) << c.why;
        game->runSeconds(1);
        EXPECT_EQ(DataManager::currentCoin(), c.coinsAfter) << c.why;
        EXPECT_EQ(DataManager::getHelpCount(PersonData::HAGE), c.helps) << c.why;
        EXPECT_EQ(onLayer(*hage), c.owned) << c.why << ": a helped person stays until 2.1 s";
        game->runSeconds(1.2);
    }
}

TEST_F(Walk, PersonTwentyEightDoublesTheCoins) {
    goToTheWalk();
    DataManager::getHelpItem(5);
    Launch::setCoins(5000);
    auto higurasi = arrived(PersonData::HIGURASI);
    tapOnPerson(*higurasi);
    game->runSeconds(People::TINT_SECONDS);
    EXPECT_EQ(DataManager::currentCoin(), 10000);
    EXPECT_EQ(higurasi->num().number(), 5000);
}

TEST_F(Walk, ATapInTheFadeInIsIgnored) {
    goToTheWalk();
    seedForArrival(PersonData::HOTOKE);
    people().setActor();
    auto newcomer = person(0);
    game->runFrames(5);
    tapOnPerson(*newcomer);
    EXPECT_EQ(DataManager::getHelpCount(PersonData::HOTOKE), 0);
    EXPECT_EQ(people().remainingActor(), 1);
    game->runSeconds(0.5);
    tapOnPerson(*newcomer);
    EXPECT_EQ(DataManager::getHelpCount(PersonData::HOTOKE), 1) << "the same person, tapped again";
}

// One in 15 when the last person on the walk is tapped; never for any other. Everything here
// happens between the arrivals at 5 s and at 10 s.
TEST_F(Walk, TheLastPersonTappedMayBringAnInterstitial) {
    goToTheWalk();
    game->ads->setInterstitialReady(true);
    game->ads->clearCalls();
    ASSERT_TRUE(game->runUntil([] { return people().remainingActor() == 1; }, 5));
    auto first = person(0);
    auto last = arrived(PersonData::HOTOKE);
    seedForChance(Config::INST_HELP, true);
    tapOnPerson(*first);
    EXPECT_EQ(interstitials(), 0) << "someone is still waiting";
    seedForChance(Config::INST_HELP, false);
    tapOnPerson(*last);
    ASSERT_TRUE(people().isEmpty());
    EXPECT_EQ(interstitials(), 0) << "the draw came out otherwise";

    auto alone = arrived(PersonData::HOTOKE);
    seedForChance(Config::INST_HELP, true);
    tapOnPerson(*alone);
    ASSERT_TRUE(people().isEmpty());
    EXPECT_LT(game->nowMs(), 10000);
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(Walk, EnteringTheWalkBringsAnInterstitialOneTimeInFive) {
    game->ads->setInterstitialReady(true);
    for (bool zero : {false, true}) {
        game->ads->clearCalls();
        game->tapOn(wq::UILayer::instance()->sampoBtn());
        game->runFrames(BLACK_FRAME - 1);
        // The walk starts in the next frame, at full black.
        seedForChance(Config::INST_SAMPO_SCENE, zero);
        game->runFrames(1);
        ASSERT_TRUE(game->onTop<wq::SampoScene>());
        EXPECT_EQ(interstitials(), zero ? 1 : 0);
        game->runSeconds(0.6);
        game->tapOn(walk().backBtn());
        game->runSeconds(1.5);
    }
}

TEST_F(Walk, TenMinutesAwayFillTheWalk) {
    ASSERT_TRUE(game->runUntil([] { return people().remainingActor() == 1; }, 5));
    away(10 * 60);
    EXPECT_EQ(people().remainingActor(), Config::PEOPLE_MAX);
}

// Leaving stores who is on the walk and, unless it is full, the reminder that it will be; the
// next launch owes one person per 30 s away, then places the saved ones again, 20 at most.
TEST(WalkAcrossLaunches, LeavingRemindsOfAFullWalkAndTheNextLaunchBringsThePeopleBack) {
    struct Case {
        int present;
        bool notificationFlag;
        double hoursAway;
        bool reminded;
        int atNextLaunch;
        const char* why;
    };
    const Case cases[] = {
        {7, true, 0, true, 7, "13 to come: full in 390 s"},
        {Config::PEOPLE_MAX, true, 0, false, Config::PEOPLE_MAX, "full already"},
        {7, false, 0, false, 7, "reminders switched off; the people are still kept"},
        {5, true, 2, true, Config::PEOPLE_MAX, "two hours away: 240 owed fill the walk, the 5 saved find no room"},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        {
            Launch first(folder.path);
            first.runFrames(1);
            wq::SaveDataManager& record = *wq::SaveDataManager::instance();
            record.setNotificationFlag(c.notificationFlag);
            ASSERT_TRUE(first.runUntil([&] { return people().remainingActor() == c.present; }, 5.0 * c.present + 1));
            first.goToBackground();
            const auto& pending = first.notifications->pending();
            ASSERT_EQ(pending.count(Gacha::NOTIFICATION_PEOPLE_ID), c.reminded ? 1u : 0u) << c.why;
            if (c.reminded) {
                const auto& reminder = pending.at(Gacha::NOTIFICATION_PEOPLE_ID);
                EXPECT_DOUBLE_EQ(reminder.secondsFromNow, (Config::PEOPLE_MAX - c.present) * 30.0) << c.why;
                EXPECT_EQ(reminder.title, Config::NOTIFICATION_TITLE);
                EXPECT_EQ(reminder.body, Config::NOTIFICATION_MESSAGE);
            }
            EXPECT_EQ(record.peopleNum(), c.present) << c.why;
            // Otherwise the first launch's manual clock, ahead of the real one, leaves nothing owed.
            if (c.hoursAway > 0) {
                record.setQuitDate(first.runtime.clock().epochMs() - c.hoursAway * 3600 * 1000);
                record.save();
            }
        }
        Launch second(folder.path);
        EXPECT_EQ(people().remainingActor(), c.atNextLaunch) << c.why << ": at start-up";
    }
}

}  // namespace
