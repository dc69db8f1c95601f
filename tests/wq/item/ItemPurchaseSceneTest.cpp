// The shop's purchase popup: offering an item at its price, refusing when the coins fall short,
// and selling in the order the listeners rely on.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "../../support/DetailPopupsFixture.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/TextField.h"
#include "veskapplib/scene/SceneEvent.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/data/ItemData.h"
#include "wq/game/Baba.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/DataManager.h"
#include "wq/game/Item.h"
#include "wq/number/GraphicalNumbers.h"

using namespace wq;

namespace detailstest {
namespace {

// Stage points of the two buttons, which lie side by side at the same height.
constexpr double YES_X = 139, NO_X = 341, BUTTON_Y = 655;
constexpr int SCRATCH_CARD = 5;  // 23000 C

// Emptying the purse first makes the result exactly the given number, whatever an earlier step
// left in it.
void setCoins(int coins) {
    DataManager::minusCoin(DataManager::currentCoin());
    DataManager::plusCoin(coins);
}

// The record is used without a check, so the id must be one from the catalogue.
int priceOf(int id) { return ItemData::getItemData(id)->price; }

TEST_F(DetailsTest, ExactCoinsBuyTheItemAndLeaveNothing) {
    // The lower limit of an affordable offer: 23000 coins against a price of 23000 must still sell
    // and leave 0.
    setCoins(priceOf(SCRATCH_CARD));
    open<ItemPurchaseScene>(SCRATCH_CARD);
    ASSERT_EQ(top(), purchase);
    EXPECT_EQ(purchase->title().text(), "金色のスクラッチくじ");
    EXPECT_EQ(purchase->price().text(), "23000 C");
    // The number shows the coins held, not the price. Here the two are equal; with one coin less
    // it reads 22999.
    EXPECT_EQ(purchase->num().number(), 23000);
    EXPECT_EQ(purchase->item().currentFrame(), SCRATCH_CARD);
    EXPECT_DOUBLE_EQ(purchase->yes().alpha(), 1);
    EXPECT_TRUE(purchase->yes().mouseEnabled());

    tapAndRun(YES_X, BUTTON_Y);
    EXPECT_EQ(DataManager::currentCoin(), 0);
    EXPECT_TRUE(DataManager::checkHaveItemID(SCRATCH_CARD));
    EXPECT_EQ(top(), base);
}

TEST_F(DetailsTest, OneCoinShortDimsYesAndOnlyNoCloses) {
    // 22999 coins against 23000, the nearest amount that must be refused.
    setCoins(priceOf(SCRATCH_CARD) - 1);
    open<ItemPurchaseScene>(SCRATCH_CARD);
    EXPECT_DOUBLE_EQ(purchase->yes().alpha(), ItemPurchaseScene::YES_DIMMED_ALPHA);
    EXPECT_FALSE(purchase->yes().mouseEnabled());
    EXPECT_EQ(purchase->num().number(), 22999);

    // The tap must neither buy nor fall through the disabled button to something that closes the
    // popup.
    tapAndRun(YES_X, BUTTON_Y);
    EXPECT_EQ(top(), purchase) << "the dimmed button takes no tap";
    EXPECT_EQ(DataManager::currentCoin(), 22999);
    EXPECT_FALSE(DataManager::checkHaveItemID(SCRATCH_CARD));

    tapAndRun(NO_X, BUTTON_Y);
    EXPECT_EQ(top(), base);
    EXPECT_EQ(DataManager::currentCoin(), 22999);
    EXPECT_FALSE(DataManager::checkHaveItemID(SCRATCH_CARD));
}

TEST_F(DetailsTest, TheNextOfferIsJudgedAfreshAfterADimmedOne) {
    // 1000 coins are too few for the first offer and exactly enough for the second. The same popup
    // object shows both, so the dimming and the picture's scale left by the first must not carry
    // over.
    setCoins(1000);
    open<ItemPurchaseScene>(SCRATCH_CARD);
    purchase->pop();
    game.runFrames(1);
    open<ItemPurchaseScene>(3);  // 1000 C
    EXPECT_DOUBLE_EQ(purchase->yes().alpha(), 1);
    EXPECT_TRUE(purchase->yes().mouseEnabled());
    EXPECT_EQ(purchase->item().width(), purchase->itemBox().width) << "fitted again, not scaled twice";
}

// What each listener could see when it heard its event.
struct Moment {
    // The name the listener passes to look(), not the event's own type string.
    std::string event;
    int coins;
    std::string bubble;
    // The frame the mouth stands on, compared with the MOUTH_ constants.
    int mouth;
    bool owned;
    int effect;  // the effect playing, -1 for none
};

TEST_F(DetailsTest, BuyingAnnouncesTheItemThenTalksTakesTheCoinsPlaysNineGivesTheItemAndCloses) {
    vesk::SoundList effects;
    // Thirteen separate Sound objects with the same samples: the effect playing is recognised by
    // which object it is, and its place in the list is its number.
    for (int i = 0; i < 13; ++i) effects.push_back(rt::Sound::fromSamples(std::vector<float>(64, 0.1f), 1));
    vesk::SoundSystem::setData(&effects, nullptr);
    // Creating these two puts the shopkeeper and the bubble on hand for the purchase. They are
    // held to the end of the test because look() reads them at every event.
    auto baba = game.library()->createAs<Baba>(Baba::SYMBOL);
    auto bubble = game.library()->createAs<BabaMessage>(BabaMessage::SYMBOL);
    ASSERT_TRUE(baba && bubble);

    std::vector<Moment> seen;
    std::any purchased;
    // Runs inside the dispatch, so it records the state at that very moment of the sale. Looking
    // after the tap would show only the final state and nothing of the order.
    auto look = [&](const std::string& event) {
        int effect = -1;
        // There may be no channel when nothing has been played yet; the effect then stays -1.
        if (const auto channel = vesk::SoundSystem::getSEChannel())
            for (size_t i = 0; i < effects.size(); ++i)
                if (channel->sound() == effects[i]) effect = static_cast<int>(i);
        seen.push_back({event, DataManager::currentCoin(), bubble->txt().text(), baba->mouth().currentFrame(),
                        DataManager::checkHaveItemID(2), effect});
    };
    rt::Listener onPurchase([&](rt::Event& e) {
        // The cast holds because the popup sends this event as a CustomDataEvent, the type that
        // carries the item's id.
        purchased = static_cast<vesk::CustomDataEvent&>(e).data;
        look("purchase");
    });
    rt::Listener onCoins([&](rt::Event&) { look("coins"); });
    rt::Listener onPop([&](rt::Event&) { look("pop"); });
    auto& bus = vesk::EventManager::instance();
    bus.addEventListener(ItemPurchaseScene::ITEM_PURCHASE, onPurchase);
    bus.addEventListener(DataManager::UPDATE_COIN, onCoins);
    bus.addEventListener(vesk::SceneEvent::POP, onPop);

    setCoins(2000);
    // setCoins changes the coins while the listeners are already registered, so whatever they
    // heard of it is dropped before the purchase.
    seen.clear();
    open<ItemPurchaseScene>(2);  // 1500 C
    tapAndRun(YES_X, BUTTON_Y);
    // The bus is shared by the whole program and these listeners capture locals by reference, so
    // they must be off it before the test returns.
    bus.removeEventListener(ItemPurchaseScene::ITEM_PURCHASE, onPurchase);
    bus.removeEventListener(DataManager::UPDATE_COIN, onCoins);
    bus.removeEventListener(vesk::SceneEvent::POP, onPop);

    const std::string buy(Config::MES_BUY);
    // At the purchase event nothing has changed yet: a listener must use the id it is handed,
    // since the item does not count as owned. At the coins event 2000 - 1500 = 500 are left and
    // the shopkeeper is talking, but there is no sound and no item. By the pop event everything is
    // done.
    const std::vector<Moment> expected = {
        {"purchase", 2000, "", Baba::MOUTH_CLOSED, false, -1},
        {"coins", 500, buy, Baba::MOUTH_GRIN, false, -1},
        {"pop", 500, buy, Baba::MOUTH_GRIN, true, ItemPurchaseScene::SE_BUY},
    };
    // Stops the test here if an event is missing or doubled, because the loop reads both lists by
    // the same index.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].event, expected[i].event) << i;
        EXPECT_EQ(seen[i].coins, expected[i].coins) << expected[i].event;
        EXPECT_EQ(seen[i].bubble, expected[i].bubble) << expected[i].event;
        EXPECT_EQ(seen[i].mouth, expected[i].mouth) << expected[i].event;
        EXPECT_EQ(seen[i].owned, expected[i].owned) << expected[i].event;
        EXPECT_EQ(seen[i].effect, expected[i].effect) << expected[i].event;
    }
    // Checked first because any_cast throws on any other type.
    ASSERT_TRUE(purchased.type() == typeid(int));
    EXPECT_EQ(std::any_cast<int>(purchased), 2);
    EXPECT_EQ(top(), base);
}

TEST_F(DetailsTest, APurchaseWithoutTheShopkeeperOnStageStillSells) {
    // Makes sure the test really runs without them: neither a talking shopkeeper nor a bubble may
    // be needed for the sale.
    ASSERT_EQ(Baba::instance(), nullptr);
    ASSERT_EQ(BabaMessage::instance(), nullptr);
    setCoins(1500);
    open<ItemPurchaseScene>(2);
    tapAndRun(YES_X, BUTTON_Y);
    EXPECT_TRUE(DataManager::checkHaveItemID(2));
    EXPECT_EQ(DataManager::currentCoin(), 0);
}

}  // namespace
}  // namespace detailstest
