/*
 * Checks the payout popup, which credits its amount when its queued start is delivered, shows that
 * amount, plays a sound and closes on the first tap that reaches it. A start takes effect only
 * when a frame runs, so the tests run one before they read the current scene or the balance.
 * Balances are compared with the one noted at set-up, and a listener on the coin event records
 * what the balance was at the moment of the event. Taps go through the stage, so an advert or
 * another popup lying above can take them first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RewardFixture.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/Container.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/events/EventManager.h"

using namespace wq;

namespace {

// Writes down the balance each "update_coin" finds.
class GetCoinSceneTest : public RewardFixture {
protected:
    // The listener goes on after the fixture's own set-up, so updates holds only what the test
    // body causes.
    void SetUp() override {
        RewardFixture::SetUp();
        vesk::EventManager::instance().addEventListener(DataManager::UPDATE_COIN, onUpdate);
    }
    // The event manager is shared between tests and the listener captures this, so it must come
    // off before the fixture is destroyed.
    void TearDown() override { vesk::EventManager::instance().removeEventListener(DataManager::UPDATE_COIN, onUpdate); }

    std::vector<int> updates;
    // Kept as a member because the same listener is passed to both add and remove. It reads the
    // balance during the event, so an event sent before the coins were added would record the old
    // balance.
    rt::Listener onUpdate{[this](rt::Event&) { updates.push_back(DataManager::currentCoin()); }};
};

}  // namespace

TEST_F(GetCoinSceneTest, PaysTheWholeAmountOnceAsItOpensBeforeAnyTap) {
    vesk::SceneManager::start<GetCoinScene>(1500);
    EXPECT_EQ(DataManager::currentCoin(), coinsBefore) << "the start is queued to the next frame";
    game.runFrames(1);
    ASSERT_EQ(current(), payout);
    EXPECT_EQ(DataManager::currentCoin(), coinsBefore + 1500);
    // Comparing the whole list checks two things: exactly one event was sent, and the coins were
    // already in the balance by then.
    EXPECT_EQ(updates, std::vector<int>{coinsBefore + 1500}) << "the counters hear of it as it opens";
    EXPECT_EQ(payout->getCoin(), 1500);
    EXPECT_EQ(payout->num().text(), "1500");

    // At 30 frames a second this is 3 s, long enough to show up a popup that closes by itself.
    game.runFrames(90);
    EXPECT_EQ(current(), payout) << "it waits for a tap";
    tapAt(240, 427);
    EXPECT_EQ(current(), base);
    EXPECT_EQ(DataManager::currentCoin(), coinsBefore + 1500) << "closing pays nothing more";
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(GetCoinSceneTest, ShowsTheAmountPaidEachTime) {
    // The same popup object is reopened for the three amounts, so its text must be renewed. Going
    // from 1500 to 7 would show up digits left over from the longer number.
    for (int amount : {1500, 7, 120000}) {
        open<GetCoinScene>(amount);
        EXPECT_EQ(payout->num().text(), std::to_string(amount));
        tapAt(240, 427);
    }
    EXPECT_EQ(DataManager::currentCoin(), coinsBefore + 1500 + 7 + 120000);
}

TEST_F(GetCoinSceneTest, PlaysEffectSix) {
    open<GetCoinScene>(1500);
    auto channel = vesk::SoundSystem::getSEChannel();
    ASSERT_NE(channel, nullptr);
    const auto effect6 = rt::Sound::load(std::string(MUNYARI_SOUND_DIR) + "/SE_7.wav");
    // The file is loaded here as a sound of its own, so the samples are compared and not the
    // pointers.
    EXPECT_EQ(channel->sound()->samples(), effect6->samples()) << "effect 6 is SE_7";
}

TEST_F(GetCoinSceneTest, TheTapThatLedToItDoesNotCloseIt) {
    // The video's completion reported from inside a tap: the popup's start still waits for the
    // queued delivery, after that tap has been handled.
    bool reported = false;
    rt::Listener completeOnTap([&](rt::Event&) {
        // Only the first click starts a payout, so a later one cannot queue a second payment.
        if (!reported) vesk::SceneManager::start<GetCoinScene>(Config::GET_MOVIE_COIN);
        reported = true;
    });
    game.runtime.stage().addEventListener(rt::PointerEvent::CLICK, completeOnTap);
    tapAt(100, 200);
    EXPECT_EQ(current(), payout);
    game.runFrames(3);
    EXPECT_EQ(current(), payout);
    // The listener refers to the local flag, so it leaves the stage before that flag goes out of
    // scope.
    game.runtime.stage().removeEventListener(rt::PointerEvent::CLICK, completeOnTap);
}

TEST_F(GetCoinSceneTest, TheFirstTapClosesItWhereverItLands) {
    struct Case {
        double x, y;
        const char* where;
    };
    const Case cases[] = {
        {240, 430, "on the amount"},
        {240, 240, "on the coins"},
        {90, 600, "near the panel's corner"},
        {10, 10, "on the blind, far from the panel"},
        {240, 840, "over the banner strip"},
    };
    int paid = 0;
    for (const auto& c : cases) {
        open<GetCoinScene>(1500);
        paid += 1500;
        ASSERT_EQ(current(), payout) << c.where;
        tapAt(c.x, c.y);
        EXPECT_EQ(current(), base) << c.where;
        // One scene left means the tap popped the payout alone and the base stayed.
        EXPECT_EQ(stackSize(), 1u) << c.where;
    }
    EXPECT_EQ(DataManager::currentCoin(), coinsBefore + paid);
}

// An advert over the game keeps its taps, as the house adverts' overlay on the stage does: the
// tap that closes a video must not close the payout the video led to.
TEST_F(GetCoinSceneTest, ATapTakenByAnAdvertOverItLeavesItOpen) {
    struct Case {
        rt::Rect advert;
        rt::Point onAdvert;
        // The video covers the whole stage, so it has to go before a tap at (240, 427) can reach
        // the payout. The banner covers only y 794 to 854, so that same tap misses it and it can
        // stay until the case ends.
        bool closedBeforeTheNextTap;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 480, 854}, {456, 30}, true, "a full-screen video, at its close button's corner"},
        {{0, 794, 480, 60}, {240, 830}, false, "a banner strip"},
    };
    int paid = 0;
    for (const auto& c : cases) {
        auto advert = std::make_shared<rt::Container>();
        auto art = std::make_shared<rt::Shape>();
        // The filled rectangle gives the advert an area that a tap can hit.
        art->fillRect(c.advert, 0x2E2119, 1);
        advert->addChild(art);
        game.runtime.stage().addChild(advert);
        open<GetCoinScene>(1500);
        paid += 1500;
        tapAt(c.onAdvert.x, c.onAdvert.y);
        EXPECT_EQ(current(), payout) << c.what;
        if (c.closedBeforeTheNextTap) game.runtime.stage().removeChild(advert.get());
        tapAt(240, 427);
        EXPECT_EQ(current(), base) << c.what << ": the first tap that reaches it closes it";
        if (!c.closedBeforeTheNextTap) game.runtime.stage().removeChild(advert.get());
    }
    EXPECT_EQ(DataManager::currentCoin(), coinsBefore + paid);
}

// Only on top: a popup over it takes the taps, on its buttons and on its blind.
TEST_F(GetCoinSceneTest, APopupOverItTakesTheTaps) {
    open<GetCoinScene>(1500);
    open<RewardScene>();
    // This point lies beside the offer's buttons, so it lands on the offer's blind. The same point
    // closes the payout below, once the offer is gone.
    tapAt(240, 40);
    EXPECT_EQ(current(), offer);
    EXPECT_EQ(stackSize(), 3u) << "the payout beneath heard nothing";
    game.tapOn(offer->noBtn());
    EXPECT_EQ(current(), payout);
    tapAt(240, 40);
    EXPECT_EQ(current(), base);
}

TEST_F(GetCoinSceneTest, OnceClosedItNoLongerHearsTaps) {
    open<GetCoinScene>(1500);
    tapAt(240, 427);
    ASSERT_EQ(current(), base);
    // Another popup on top: a stage listener left behind would pop it on the next tap.
    open<RewardScene>();
    tapAt(240, 40);
    EXPECT_EQ(current(), offer);
    game.tapOn(offer->noBtn());

    // Opened again it listens once, not twice: one tap pops it alone, not the base beneath.
    open<GetCoinScene>(1500);
    tapAt(240, 427);
    EXPECT_EQ(current(), base);
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_EQ(DataManager::currentCoin(), coinsBefore + 3000);
}

TEST_F(GetCoinSceneTest, AStartWithoutAnAmountIsRefusedAndPaysNothing) {
    try {
        // Called directly and not through the scene manager's queue, so the exception arrives
        // here. The text reads like a number, which shows that the parameter's type decides.
        payout->start(std::string("1500"));
        FAIL() << "a text amount was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("GetCoinScene"), std::string::npos) << e.what();
    }
    // The refusal comes before anything is credited or announced.
    EXPECT_EQ(DataManager::currentCoin(), coinsBefore);
    EXPECT_TRUE(updates.empty());
}
