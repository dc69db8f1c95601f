/*
 * Plays gacha pulls through the real title scene and checks what the player pays, sees and gets.
 * Each test taps the machine, then steps frames until a state is reached: the zoom, the turn that
 * makes the capsule, the white flash, and the popup that is pushed over the title. Randomness is
 * steered just before the draw in question, since an earlier step would use up draws of its own.
 * Coins and owned items live in DataManager, so a later pull in the same test sees what an earlier
 * one left there.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CounterFixture.h"
#include "Config.h"
#include "ImageText.h"
#include "runtime/services/fake/FakeAdService.h"
#include "veskapplib/ad/BaseAdManager.h"
#include "veskapplib/process/FlashProcess.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/data/ItemData.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/DataManager.h"
#include "wq/number/GraphicalNumbers.h"

using namespace wq;
using countertest::CounterTest;

namespace {

// The reveal's first draw decides: an item when random(15) is 0, else a card.
bool drawsACard() { return vesk::random(Config::GACHA_ITEM_RATE) != 0; }
// The exact opposite of drawsACard: both look at a single draw, so a reveal is steered to one kind
// of prize or the other.
bool drawsAnItem() { return vesk::random(Config::GACHA_ITEM_RATE) == 0; }

}  // namespace

using PullTest = CounterTest;

TEST_F(PullTest, APullTakesItsCoinsAtOnceAndRevealsACardOfTheCapsulesRarityAtFullWhite) {
    ASSERT_EQ(DataManager::currentCoin(), 1000);
    tapMachine();
    EXPECT_EQ(DataManager::currentCoin(), 700) << "taken before any animation";
    EXPECT_EQ(title->ui().num().number(), 700);
    EXPECT_FALSE(title->ui().visible());
    EXPECT_FALSE(title->gacha().touchEnabled());
    EXPECT_EQ(title->gacha().container()->leftBtn()->alpha(), 0);

    // The waits follow the order of the animation. Each one ends on the state the next step starts
    // from, so a stage that is skipped or stuck fails at its own line.
    ASSERT_TRUE(runUntil([&] { return title->currentFrame() == Title::ZOOMED_FRAME; }));
    EXPECT_TRUE(machine().isPlaying()) << "frame 15 turns the machine";
    ASSERT_TRUE(runUntil([&] { return machine().currentFrame() == GachaMachine::TURNED_FRAME; }));
    ASSERT_NE(machine().ball(), nullptr) << "the capsule sits in the chute when the turn ends";
    // Copied now, because the card is compared with it only after the popup has opened.
    const int rare = machine().ball()->rare();
    ASSERT_TRUE(runUntil([&] { return flashCover() != nullptr; }));
    EXPECT_EQ(machine().ball()->currentFrame(), GachaBall::OPENED_FRAME);
    auto& flashes = root->mainProcessManager();
    EXPECT_NE(flashes.getProcessType<vesk::FlashProcess>(), nullptr) << "on the root's manager, not the scene's";

    // Steered once the flash is up, so that the reveal's draw is the next one to matter.
    steer(drawsACard);
    const double flashStart = nowMs();
    double alphaBeforeReveal = 0;
    // Notes the cover's alpha on each check until the popup is there, so the value left is the
    // last one seen before the reveal.
    ASSERT_TRUE(runUntil([&] {
        if (currentIs<LibraryDetailScene>()) return true;
        if (auto* cover = flashCover()) alphaBeforeReveal = cover->alpha();
        return false;
    }));
    EXPECT_GE(nowMs() - flashStart, 800) << "the popup opens only once the screen is white";
    EXPECT_LT(alphaBeforeReveal, 1);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].cls, std::type_index(typeid(LibraryDetailScene)));
    EXPECT_TRUE(pushes[0].blur);
    const auto param = std::any_cast<LibraryDetailScene::Param>(pushes[0].param);
    EXPECT_TRUE(param.gacha);
    EXPECT_EQ(ImageText::getTextData(param.num).rare, rare);
    EXPECT_EQ(DataManager::currentCoin(), 700);
}

// The pass without ownership must come first, as the other one fills the collection for good. With
// every id from 1 to MAX owned, whichever item is drawn is already there, and the announcement has
// to stay away.
TEST_F(PullTest, AnItemIsGainedAndAnnouncedOnlyWhenNotOwnedYet) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        if (owned)
            for (int id = 1; id <= ItemData::MAX; ++id) DataManager::getHelpItem(id);
        std::vector<int> announced;
        rt::Listener onPurchase([&](rt::Event& e) {
            announced.push_back(std::any_cast<int>(static_cast<vesk::CustomDataEvent&>(e).data));
        });
        vesk::EventManager::instance().addEventListener(ItemPurchaseScene::ITEM_PURCHASE, onPurchase);
        // Leaves only this pass's popup to be counted below.
        pushes.clear();

        pullToTheFlash();
        steer(drawsAnItem);
        ASSERT_TRUE(runUntil([&] { return currentIs<ItemDetailScene>(); }));
        vesk::EventManager::instance().removeEventListener(ItemPurchaseScene::ITEM_PURCHASE, onPurchase);

        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_FALSE(pushes[0].blur);
        const int id = std::any_cast<int>(pushes[0].param);
        EXPECT_TRUE(DataManager::checkHaveItemID(id));
        EXPECT_EQ(announced, owned ? std::vector<int>{} : std::vector<int>{id});

        closePopup();
        ASSERT_TRUE(currentIs<Title>());
    }
}

TEST_F(PullTest, WhileAPullRunsTheMachineTakesNoTaps) {
    tapMachine();
    runFrames(5);
    tapMachine();
    // The tap before this wait comes a few frames after the first, the one after it once the zoom
    // has arrived. A second pull would take another 300 and leave 400 instead of 700.
    ASSERT_TRUE(runUntil([&] { return title->currentFrame() == Title::ZOOMED_FRAME; }));
    runFrames(3);
    tap(165, 560);
    runFrames(1);
    EXPECT_EQ(DataManager::currentCoin(), 700);
}

TEST_F(PullTest, ExactlyThePriceMakesOnePullThenTheShopkeeperSaysTheCoinsAreShort) {
    // From 1000 coins this takes 700 and leaves 300, the price itself, so the test stands on the
    // edge where a pull is still allowed.
    DataManager::minusCoin(DataManager::currentCoin() - Config::MINUS_COIN);
    pullToTheFlash();
    ASSERT_TRUE(runUntil([&] { return current() != title; }));
    EXPECT_EQ(DataManager::currentCoin(), 0);
    closePopup();
    ASSERT_TRUE(currentIs<Title>());
    EXPECT_EQ(title->currentFrame(), Title::REST_FRAME);
    EXPECT_EQ(machine().currentFrame(), GachaMachine::REST_FRAME);
    EXPECT_TRUE(title->ui().visible());
    EXPECT_EQ(title->ui().num().number(), 0);

    tapMachine();
    EXPECT_EQ(DataManager::currentCoin(), 0);
    EXPECT_TRUE(BabaMessage::instance()->visible());
    EXPECT_EQ(BabaMessage::instance()->txt().text(), Config::MES_MONEY);
    runFrames(3);
    EXPECT_EQ(title->currentFrame(), Title::REST_FRAME) << "no zoom without the coins";
}

TEST_F(PullTest, ShortOfCoinsTheBubbleSpeaksAndARewardOfferOpensOnlyWhenAVideoIsReady) {
    struct Case {
        bool adManager;
        bool videoReady;
        bool offer;
        const char* why;
    };
    const Case cases[] = {
        {false, false, false, "no advert manager at all"},
        {true, false, false, "no video loaded"},
        {true, true, true, "a video is ready"},
    };
    // Leaves 299 coins, one below the price. The cases share this amount, which holds because a
    // refused pull takes nothing.
    DataManager::minusCoin(DataManager::currentCoin() - (Config::MINUS_COIN - 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto& ads = runtime.services().setAds(std::make_unique<rt::FakeAdService>());
        ads.setRewardReady(c.videoReady);
        // Lives for one case only, so the manager of one case is gone before the next begins.
        std::unique_ptr<vesk::BaseAdManager> manager;
        if (c.adManager) manager = std::make_unique<vesk::BaseAdManager>("banner", "inst", "publisher");
        pushes.clear();

        // Tapped and stepped by hand because the two answers come one frame apart: the bubble
        // first, the offer in the frame after.
        tap(countertest::kMachineX, countertest::kMachineY);
        runFrames(1);
        EXPECT_TRUE(BabaMessage::instance()->visible()) << "the bubble speaks in the frame of the tap";
        EXPECT_EQ(BabaMessage::instance()->txt().text(), Config::MES_MONEY);
        runFrames(1);
        EXPECT_EQ(currentIs<RewardScene>(), c.offer);
        EXPECT_EQ(pushes.size(), c.offer ? 1u : 0u);
        EXPECT_EQ(DataManager::currentCoin(), Config::MINUS_COIN - 1);
        if (c.offer) closePopup();
    }
}

TEST_F(PullTest, EveryPullDrawsAFreshRarityThatBothHalvesShow) {
    // Four pulls cost 1200, more than the 1000 coins at the start, which would pay for only three.
    DataManager::plusCoin(10 * Config::MINUS_COIN);
    // Neither rising nor falling, and without a repeat: a rarity kept from the pull before, or one
    // that merely counts up, would not match.
    for (int wanted : {4, 1, 3, 2}) {
        SCOPED_TRACE(wanted);
        tapMachine();
        // The capsule is made on the turn, after the tap's own draws.
        steer([&] { return DataManager::getBallType() == wanted; });
        ASSERT_TRUE(runUntil([&] { return machine().ball() != nullptr; }));
        GachaBall& ball = *machine().ball();
        EXPECT_EQ(ball.rare(), wanted);
        EXPECT_EQ(ball.top().currentFrame(), wanted);
        EXPECT_EQ(ball.bottom().currentFrame(), wanted);
        EXPECT_EQ(ball.currentFrame(), GachaBall::CLOSED_FRAME) << "a new capsule comes closed";
        ASSERT_TRUE(runUntil([&] { return current() != title; }));
        closePopup();
        ASSERT_TRUE(currentIs<Title>());
    }
}
