// The player's stories, on the real start-up: launch, tap, wait, and check what the player sees
// and what the save holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>

#include "../../support/LaunchFixture.h"
#include "Config.h"
#include "IntroTextData.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Random.h"
#include "veskapplib/scene/PopupScene.h"
#include "veskapplib/sound/SoundSystem.h"
#include "runtime/audio/SoundChannel.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/data/EventFlagManager.h"
#include "wq/gacha/Title.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/DataManager.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/reward/GetCoinScene.h"
#include "wq/reward/RewardScene.h"
#include "wq/save/SaveDataManager.h"
#include "wq/scroll/ItemPage.h"
#include "wq/scroll/ScrollTable.h"
#include "wq/story/ImageScene.h"
#include "wq/story/IntroScene.h"

using testsupport::DataFolder;
using testsupport::Launch;

namespace {

// Stage position of a tap on the machine, given as plain coordinates and not looked up from a
// display object. If the machine moves on the counter, this pair must follow, and so must the copy
// in LibraryFlowTest.cpp.
constexpr double MACHINE_X = 165, MACHINE_Y = 450;

// ADD_FAILURE marks the test failed without ending it, as a fatal assertion cannot stand in a
// function that returns a value. The null still goes back to the caller, and several callers
// dereference the result at once, so the name must exist under exactly this parent.
std::shared_ptr<rt::DisplayObject> child(const rt::DisplayObject& parent, const std::string& name) {
    auto* c = dynamic_cast<const rt::Container*>(&parent);
    auto found = c ? c->getChildByName(name) : nullptr;
    if (!found) ADD_FAILURE() << "no child " << name;
    return found;
}

// Counts one event name on the bus while alive.
class Heard {
public:
    // Keeps the pointer, not a copy of the name, so the string must outlive the object. The
    // destructor needs the same name and listener to undo the registration.
    explicit Heard(const char* name) : name_(name) { vesk::EventManager::instance().addEventListener(name_, listener_); }
    ~Heard() { vesk::EventManager::instance().removeEventListener(name_, listener_); }
    int count = 0;

private:
    const char* name_;
    // The lambda holds `this`, so a copied object would still count into the first one. Use it as
    // a plain local, as the tests do.
    rt::Listener listener_{[this](rt::Event&) { ++count; }};
};

// A later launch, its launch story closed: the counter at rest. The first launch it makes
// leaves the opening story completed.
class AtTheCounter : public ::testing::Test {
protected:
    // Two launches share one folder: the first leaves a save with the opening story told, the
    // second starts from that save. The single frame brings up the launch story, which is then
    // closed so that a test's first tap meets the counter.
    void SetUp() override {
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        game = std::make_unique<Launch>(folder.path);
        game->runFrames(1);
        closeTopPopup();
    }
    void closeTopPopup() { game->closeTopPopup(); }
    std::string bubbleText() const { return wq::BabaMessage::instance()->txt().text(); }

    // Declared before `game`, so it is destroyed after it: the folder object outlives the launch
    // that works on its path.
    DataFolder folder;
    std::unique_ptr<Launch> game;
};

TEST(FirstLaunch, TheOpeningStoryPlaysThroughAndLeavesTheCounter) {
    DataFolder folder;
    Launch game(folder.path);
    game.runFrames(1);
    ASSERT_TRUE(game.onTop<wq::IntroScene>());
    ASSERT_NE(std::dynamic_pointer_cast<wq::ImageScene>(vesk::SceneManager::stack().front()), nullptr);

    bool counterUnderStory = false;
    // Each line: a tap completes it, the next tap moves on. Taps during the fades do nothing.
    for (int i = 0; i < 200 && !game.onTop<wq::Title>(); ++i) {
        // The loop is bounded at 200 taps of 15 frames each, 3000 frames in all, so a story that
        // gets stuck fails the check below and does not hang the run.
        game.tap(240, 300);
        game.runFrames(15);
        const auto& stack = vesk::SceneManager::stack();
        // Remembered in a flag because the state passes: once the story closes, the stack no
        // longer holds two scenes and the loop ends.
        if (stack.size() == 2 && std::dynamic_pointer_cast<wq::Title>(stack[0])) counterUnderStory = true;
    }
    EXPECT_TRUE(counterUnderStory) << "the backdrop became the counter while the story went on";
    ASSERT_TRUE(game.onTop<wq::Title>());
    EXPECT_TRUE(wq::EventFlagManager::getFlag(wq::EventFlagManager::INTRO));
    EXPECT_FALSE(wq::Title::instance()->paused()) << "the counter resumed";
}

TEST_F(AtTheCounter, APullFromAThousandCoinsShowsACardAndEndsWhenItCloses) {
    // Seeded after SetUp, so that nothing drawn during the two launches can shift the sequence.
    // The prize depends on this seed, and the check for a card below fails if the order or number
    // of draws changes.
    rt::Random::seed(7);
    Heard finished(wq::Title::GACHA_FINISH);
    game->tap(MACHINE_X, MACHINE_Y);
    // A fresh save's 1000 coins less the 300 of one pull.
    EXPECT_EQ(wq::DataManager::currentCoin(), 700) << "coins are taken before any animation";

    // Two scenes on the stack means the counter with the prize over it.
    ASSERT_TRUE(game->runUntil([] { return vesk::SceneManager::stack().size() == 2; }, 5));
    ASSERT_TRUE(game->onTop<wq::LibraryDetailScene>()) << "this seed draws a card";
    EXPECT_EQ(wq::DataManager::getNetaNum(), 1) << "the card is owned once its detail opens";
    // The finish event belongs to the closing of the prize, not to its opening: the count is 0
    // here and 1 after the popup is gone.
    EXPECT_EQ(finished.count, 0);
    closeTopPopup();
    EXPECT_EQ(finished.count, 1);
    EXPECT_TRUE(game->onTop<wq::Title>());
}

// The popup is shown with the likeliest card while the flash rises, so it can be drawn ahead; a
// draw made by something else before the peak changes the prize, and the popup then shows the
// card actually drawn.
TEST_F(AtTheCounter, APullWhosePrizeChangesUnderTheFlashShowsTheCardDrawn) {
    rt::Random::seed(7);
    // The scene can be fetched before it is opened. Watching this one instance shows it being
    // filled while it is still off the stack.
    auto popup = vesk::SceneManager::getScene<wq::LibraryDetailScene>();
    ASSERT_TRUE(popup);
    // The stack does not change when the card is filled in ahead, so a change of this text is the
    // sign to wait for.
    const std::string before = popup->no().text();
    game->tap(MACHINE_X, MACHINE_Y);
    ASSERT_TRUE(game->runUntil([&] { return popup->no().text() != before; }, 5)) << "the likely card is shown ahead";
    // The picture's frame number is also the card's number, which is why it can be passed to
    // checkNetaFlag and compared with the "No." text below.
    const int guessed = popup->image().currentFrame();
    EXPECT_TRUE(vesk::SceneManager::stack().size() == 1) << "shown ahead, not opened";
    EXPECT_EQ(wq::DataManager::getNetaNum(), 0) << "a card shown ahead is not owned";

    // Throws away one value of the generator, as a draw made elsewhere would. It has to fall after
    // the likely card is shown and before the prize is really drawn.
    rt::Random::engine().discard(1);
    ASSERT_TRUE(game->runUntil([] { return vesk::SceneManager::stack().size() == 2; }, 5));
    ASSERT_TRUE(game->onTop<wq::LibraryDetailScene>()) << "this seed still draws a card";
    const int shown = popup->image().currentFrame();
    // If both draws gave the same card, the checks below could not tell a corrected popup from a
    // stale one.
    ASSERT_NE(shown, guessed) << "this seed's prize changes with one more draw";
    EXPECT_TRUE(wq::DataManager::checkNetaFlag(shown)) << "the card shown is the one owned";
    EXPECT_FALSE(wq::DataManager::checkNetaFlag(guessed));
    EXPECT_EQ(popup->no().text(), "No." + std::to_string(shown));
}

TEST_F(AtTheCounter, ExactlyThreeHundredCoinsPayForOnePullAndNoMore) {
    // The exact price: 300 less 300 leaves 0, so the pull must be accepted at equality and the
    // next one refused.
    Launch::setCoins(300);
    game->tap(MACHINE_X, MACHINE_Y);
    EXPECT_EQ(wq::DataManager::currentCoin(), 0);
    ASSERT_TRUE(game->runUntil([] { return vesk::SceneManager::stack().size() == 2; }, 5));
    closeTopPopup();

    game->tap(MACHINE_X, MACHINE_Y);
    EXPECT_EQ(bubbleText(), Config::MES_MONEY);
    // A few frames give an offer the chance to open, so that finding the counter still on top
    // means something.
    game->runFrames(3);
    EXPECT_TRUE(game->onTop<wq::Title>()) << "no video ready: the bubble is the only answer";
    EXPECT_EQ(wq::DataManager::currentCoin(), 0);
}

TEST_F(AtTheCounter, AWatchedVideoPaysFifteenHundredOncePerCompletion) {
    // One coin short of a pull, which together with a ready video leads to the offer.
    Launch::setCoins(299);
    game->ads->setRewardReady(true);
    game->tap(MACHINE_X, MACHINE_Y);
    EXPECT_EQ(bubbleText(), Config::MES_MONEY);
    game->runSeconds(0.5);
    ASSERT_TRUE(game->onTop<wq::RewardScene>());

    // Empties the list so that a "showReward" found below can come from the yes button alone.
    game->ads->clearCalls();
    game->tapOn(*child(*vesk::SceneManager::currentScene(), "yesBtn"));
    EXPECT_NE(std::find(game->ads->calls().begin(), game->ads->calls().end(), "showReward"), game->ads->calls().end());
    game->runSeconds(0.5);
    EXPECT_TRUE(game->onTop<wq::Title>()) << "the offer closes without waiting for the video";

    // Plays the part of the advert service: no video runs, the test itself reports that it was
    // watched to the end.
    game->ads->report(rt::AdFormat::Reward, rt::AdNoticeKind::Completed);
    game->runFrames(2);
    ASSERT_TRUE(game->onTop<wq::GetCoinScene>());
    EXPECT_EQ(wq::DataManager::currentCoin(), 299 + Config::GET_MOVIE_COIN);
    game->runSeconds(0.5);
    game->tap(20, 20);
    game->runSeconds(1);
    EXPECT_TRUE(game->onTop<wq::Title>());
    // Checked again after the popup has closed, to catch a second payment made on closing.
    EXPECT_EQ(wq::DataManager::currentCoin(), 299 + Config::GET_MOVIE_COIN) << "paid once";
}

TEST_F(AtTheCounter, TheLastCardStartsTheCompletionStoryOnceAndNoInterstitial) {
    // Hands over every card directly, so the collection is full before the first pull while the
    // completion story is still untold.
    for (int n = 1; n <= Config::NETA_NUM; ++n) wq::DataManager::getNeta(n);
    // An advert is ready, so a count of zero at the end is the game's choice and not a lack of
    // adverts.
    game->ads->setInterstitialReady(true);
    game->ads->clearCalls();
    // Six pulls cost 1800, so coins cannot be what stops one.
    Launch::setCoins(3000);
    for (int pull = 0; pull < 6; ++pull) {
        game->tap(MACHINE_X, MACHINE_Y);
        ASSERT_TRUE(game->runUntil([] { return vesk::SceneManager::stack().size() == 2; }, 5));
        closeTopPopup();
        if (pull == 0) {
            ASSERT_TRUE(game->onTop<wq::IntroScene>()) << "the completion story follows the prize";
            // The story's end marks it told.
            wq::EventFlagManager::setFlag(wq::EventFlagManager::COMPLETE, true);
            closeTopPopup();
        }
        EXPECT_TRUE(game->onTop<wq::Title>()) << "pull " << pull;
    }
    // Counted over all six pulls, those after the story included.
    EXPECT_EQ(std::count(game->ads->calls().begin(), game->ads->calls().end(), "showInterstitial"), 0);
}

TEST_F(AtTheCounter, BuyingTheDaysItemSellsItOut) {
    auto table = std::dynamic_pointer_cast<wq::ScrollTable>(child(*child(*wq::Title::instance(), "gacha"), "container"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->table().size(), 2u) << "a shop item on a fresh save";
    auto page = std::dynamic_pointer_cast<wq::ItemPage>(table->table()[1]);
    // Read before the purchase, while the page still offers the item.
    const int id = page->itemID();
    Launch::setCoins(100000);

    game->tapOn(*table->rightBtn());
    // The page must have finished scrolling in before its item is tapped.
    game->runSeconds(1);
    EXPECT_EQ(table->getPageNum(), 1);
    game->tapOn(*child(*page, "item"));
    game->runSeconds(0.5);
    ASSERT_TRUE(game->onTop<wq::ItemPurchaseScene>());
    game->tapOn(*child(*vesk::SceneManager::currentScene(), "yes"));
    // Taken straight after the tap, before a later effect can replace the sound on the channel.
    const auto bought = vesk::SoundSystem::getSEChannel()->sound();
    game->runSeconds(1);

    EXPECT_TRUE(game->onTop<wq::Title>());
    EXPECT_TRUE(wq::DataManager::checkHaveItemID(id));
    EXPECT_EQ(bubbleText(), Config::MES_BUY);
    // The expected text means "sold out".
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(child(*page, "price"))->text(), "売り切れ");
    // Sounds carry no number to compare, so effect 9 is played here and the two sound objects are
    // compared. It comes last because it replaces what the channel holds.
    vesk::SoundSystem::playSE(9);
    EXPECT_EQ(bought, vesk::SoundSystem::getSEChannel()->sound()) << "effect 9 for the purchase";
}

TEST(Relaunch, TheSameDayKeepsTheShopsItem) {
    DataFolder folder;
    int goods = 0;
    {
        // The inner scope ends this launch before the second one starts on the same folder;
        // `goods` lives outside it to carry the id across.
        Launch first(folder.path);
        first.runFrames(1);
        goods = wq::SaveDataManager::instance()->goodsId();
        first.goToBackground();
    }
    // A static flag outlives a launch within the process, so whatever the first launch left in it
    // is cleared here.
    wq::Title::itemChangeFlag = false;
    Launch second(folder.path);
    second.runFrames(1);
    EXPECT_EQ(wq::SaveDataManager::instance()->goodsId(), goods);
    EXPECT_FALSE(wq::Title::itemChangeFlag) << "no new item, no announcement";
}

}  // namespace
