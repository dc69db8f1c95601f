/*
 * Checks what the counter does when a popup over it closes, and how its button layer follows coins
 * and videos. The fixture puts the title by hand into the state a popup leaves, then calls
 * popupResume with the scene that is said to have closed, so most popups are never really opened.
 * Results are read from the title, from the recorded pushes, from a fake advert service and from a
 * count of GACHA_FINISH events. The random engine is steered before a close wherever an advert
 * could be drawn. The UILayerTest cases at the end use the plain counter without that preparation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CounterFixture.h"
#include "Config.h"
#include "IntroTextData.h"
#include "runtime/services/fake/FakeAdService.h"
#include "veskapplib/ad/AdEventType.h"
#include "veskapplib/ad/BaseAdManager.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/data/EventFlagManager.h"
#include "wq/game/Baba.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/DataManager.h"
#include "wq/number/GraphicalNumbers.h"

using namespace wq;

namespace {

// The counter as any popup leaves it: paused beneath it, blurred, the shopkeeper frozen; and,
// under a prize popup, the machine area still closed to taps. An advert manager whose
// interstitial is loaded, so a shown one can be seen in the service's calls.
class PopupResumeTest : public countertest::CounterTest {
protected:
    // The listener is kept as a member because the destructor must hand the same one back; left
    // registered, it would write to a counter that no longer exists.
    PopupResumeTest() {
        finishListener = rt::Listener([this](rt::Event&) { ++finishes; });
        vesk::EventManager::instance().addEventListener(Title::GACHA_FINISH, finishListener);
    }
    ~PopupResumeTest() override {
        vesk::EventManager::instance().removeEventListener(Title::GACHA_FINISH, finishListener);
    }

    // Brings the counter into its covered state and closes the given popup over it. Recorded calls
    // and pushes are cleared just before, so what is found afterwards comes from this close alone.
    // The frame at the end lets the scene manager carry out a push that the close asked for, and
    // it counts towards any timing a test does.
    void closeOverTheCounter(const std::shared_ptr<vesk::GameScene>& popup) {
        title->gacha().setTouchEnabled(false);
        title->setPaused(true);
        title->setFilters({rt::BlurFilter{10, 10, rt::BlurFilter::MEDIUM}});
        Baba::instance()->stopAll();
        ads.clearCalls();
        ads.setInterstitialReady(true);
        pushes.clear();
        title->popupResume(popup);
        runFrames(1);
    }
    bool interstitialShown() const {
        const auto& calls = ads.calls();
        return std::find(calls.begin(), calls.end(), "showInterstitial") != calls.end();
    }
    // Leaves the engine so that the next vesk::random(INST_GACHA_END) gives 0, the draw that shows
    // an interstitial. Call it right before the close: another draw in between would use that
    // result up.
    static void steerTheAdvertDraw() { steer([] { return vesk::random(Config::INST_GACHA_END) == 0; }); }

    // Declared before the manager, and members are built in that order, so the fake service is in
    // place when the manager is constructed.
    rt::FakeAdService& ads = runtime.services().setAds(std::make_unique<rt::FakeAdService>());
    vesk::BaseAdManager manager{"banner", "inst", "publisher"};
    int finishes = 0;
    rt::Listener finishListener;
};

// Returns the scene as its base class, so that cases with different popups fit one field.
template <class T>
std::shared_ptr<vesk::GameScene> scene() {
    return vesk::SceneManager::getScene<T>();
}

}  // namespace

TEST_F(PopupResumeTest, OnlyThePrizePopupsEndAPullButEveryPopupBringsTheCounterBack) {
    struct Case {
        std::shared_ptr<vesk::GameScene> popup;
        bool endsAPull;
        const char* name;
    };
    const Case cases[] = {
        {scene<LibraryDetailScene>(), true, "card"},
        {scene<ItemDetailScene>(), true, "item"},
        {scene<ItemPurchaseScene>(), false, "purchase"},
        {scene<RewardScene>(), false, "reward offer"},
        {scene<GetCoinScene>(), false, "coin payout"},
        {scene<IntroScene>(), false, "story"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finishes = 0;
        // Moves the balance in each round, so the number compared below is a new one each time.
        DataManager::plusCoin(5);
        steerTheAdvertDraw();
        closeOverTheCounter(c.popup);

        EXPECT_FALSE(title->paused());
        EXPECT_TRUE(title->ui().visible());
        EXPECT_EQ(title->gacha().container()->rightBtn()->alpha(), 1);
        EXPECT_EQ(title->ui().num().number(), DataManager::currentCoin());
        EXPECT_TRUE(Baba::instance()->isPlaying()) << "the shopkeeper moves again";
        EXPECT_TRUE(title->filters().empty()) << "the card's blur is gone";

        EXPECT_EQ(finishes, c.endsAPull ? 1 : 0);
        // The area was closed before the popup went, so true means that this close opened it
        // again. After the other popups it stays as it was found.
        EXPECT_EQ(title->gacha().touchEnabled(), c.endsAPull);
        // The draw is steered to an advert in each round, so its absence after a purchase or a
        // story is no matter of luck.
        EXPECT_EQ(interstitialShown(), c.endsAPull) << "a drawn advert only after a pull";
    }
}

// The order of the cases matters: cards granted in the second round stay for the third, so the
// round with missing cards has to come first.
TEST_F(PopupResumeTest, TheCollectionsLastCardOpensTheCompletionStoryOnceAndNoAdvertAfter) {
    struct Case {
        bool allCards;
        bool completeFlag;
        bool story;
        bool interstitial;
        const char* why;
    };
    const Case cases[] = {
        {false, false, false, true, "cards still missing: the advert draw is made"},
        {true, false, true, false, "the last card: the completion story, no advert"},
        {true, true, false, false, "the story has been told: nothing, and still no advert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.allCards)
            for (int card = 1; card <= Config::NETA_NUM; ++card) DataManager::getNeta(card);
        // Set in each round, because the story shown in the second would otherwise decide what the
        // third begins with.
        EventFlagManager::setFlag(EventFlagManager::COMPLETE, c.completeFlag);
        steerTheAdvertDraw();
        closeOverTheCounter(scene<LibraryDetailScene>());

        EXPECT_EQ(interstitialShown(), c.interstitial);
        // Fatal, since the first push is read right below.
        ASSERT_EQ(pushes.size(), c.story ? 1u : 0u);
        if (c.story) {
            EXPECT_EQ(pushes[0].cls, std::type_index(typeid(IntroScene)));
            EXPECT_EQ(std::any_cast<int>(pushes[0].param), IntroTextData::COMPLETE_NUM);
            // Takes the story away again, so the next round starts with the counter on top.
            closePopup();
        }
    }
}

TEST_F(PopupResumeTest, AChangedShopIsAnnouncedHalfASecondAfterTheLaunchStoryExceptOnTheFirstLaunch) {
    struct Case {
        bool itemChanged;
        bool firstLaunch;
        bool storyClosed;
        bool announced;
        bool itemChangedAfter;
        const char* why;
    };
    const Case cases[] = {
        {true, false, true, true, false, "a later launch on a day the item changed"},
        {true, true, true, false, false, "the very first launch stays quiet"},
        {false, false, true, false, false, "the item did not change"},
        {true, false, false, false, true, "another popup closed: the news waits for the story"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A static flag that outlives a round, so each case sets it afresh, as it does the saved
        // first launch flag and the message's visibility.
        Title::itemChangeFlag = c.itemChanged;
        EventFlagManager::setFlag(EventFlagManager::FIRST_LAUNCH, c.firstLaunch);
        BabaMessage::instance()->setVisible(false);
        closeOverTheCounter(c.storyClosed ? scene<IntroScene>() : scene<RewardScene>());

        // At 30 frames a second these 13 and the one run by closeOverTheCounter make 14, about 467
        // ms, just short of the half second; the two below bring it to 16, about 533 ms, just past
        // it.
        runFrames(13);
        EXPECT_FALSE(BabaMessage::instance()->visible()) << "not before 500 ms";
        runFrames(2);
        EXPECT_EQ(BabaMessage::instance()->visible(), c.announced);
        if (c.announced) {
            EXPECT_EQ(BabaMessage::instance()->txt().text(), Title::MES_NEW_ITEM);
        }
        // The story's close uses the flag up even when nothing is said, as on the first launch;
        // any other popup leaves it standing for later.
        EXPECT_EQ(Title::itemChangeFlag, c.itemChangedAfter);
        EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::FIRST_LAUNCH) && c.storyClosed && c.itemChanged)
            << "the first launch's flag is spent on the story";
        // Two more seconds, to give a message from this round time to pass before the next begins.
        runFrames(60);
    }
}

using UILayerTest = countertest::CounterTest;

// No frame is run between a change and its check, so the display has to follow the balance at
// once: 1000 + 234 = 1234, then 1234 - 1200 = 34.
TEST_F(UILayerTest, TheCounterFollowsTheBalance) {
    EXPECT_EQ(title->ui().num().number(), 1000);
    DataManager::plusCoin(234);
    EXPECT_EQ(title->ui().num().number(), 1234);
    DataManager::minusCoin(1200);
    EXPECT_EQ(title->ui().num().number(), 34);
}

TEST_F(UILayerTest, AVideoWatchedToItsEndPaysOutWhicheverSceneShows) {
    for (bool overAPopup : {false, true}) {
        SCOPED_TRACE(overAPopup ? "over the reward offer" : "over the counter");
        if (overAPopup) {
            vesk::SceneManager::start<RewardScene>();
            runFrames(1);
            ASSERT_TRUE(currentIs<RewardScene>());
        }
        // Cleared after the offer is up, so that only the payout's push is counted.
        pushes.clear();
        vesk::AdEventType::dispatch(vesk::AdEventType::REWARD_COMPLETED);
        runFrames(1);
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_EQ(pushes[0].cls, std::type_index(typeid(GetCoinScene)));
        EXPECT_EQ(std::any_cast<int>(pushes[0].param), Config::GET_MOVIE_COIN);
        EXPECT_TRUE(currentIs<GetCoinScene>());
        closePopup();
        // In the second round the offer still lies beneath the payout and needs a close of its
        // own.
        if (overAPopup) closePopup();
    }
}

TEST_F(UILayerTest, EveryButtonOfTheCounterIsShown) {
    for (rt::DisplayObject* button : {&title->ui().sampoBtn(), &title->ui().bonusBtn(), &title->ui().itemBtn()})
        EXPECT_TRUE(button->visible()) << button->name() << ": its scene is in the game";
}
