// The whole game from a first launch, as a player goes through it: the opening story, then every
// button of every scene tapped at least once, each opening what it should; the game is left
// and the record it saved is read back by the binary's --dump-save. Also the scene table: all
// seventeen scenes registered once, in their order, with their blinds and closing windows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Config.h"
#include "../../app/GameProcess.h"
#include "../../support/LaunchFixture.h"
#include "runtime/display/Container.h"
#include "runtime/platform/Random.h"
#include "runtime/services/fake/FakeShareService.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/button/SoundSwitchButton.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/game/DataManager.h"
#include "wq/game/Item.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/item/ItemIcon.h"
#include "wq/item/ItemListWindow.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/library/HelpLibrary.h"
#include "wq/library/HelpLibraryIcon.h"
#include "wq/library/LibItem.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/library/LibraryListScene.h"
#include "wq/library/PeopleDetailLibrary.h"
#include "wq/menu/CreditScene.h"
#include "wq/menu/MenuScene.h"
#include "wq/menu/ResumeScene.h"
#include "wq/menu/SoundSettings.h"
#include "wq/reward/GetCoinScene.h"
#include "wq/reward/RewardScene.h"
#include "wq/sampo/People.h"
#include "wq/sampo/PeopleManager.h"
#include "wq/sampo/SampoScene.h"
#include "wq/save/SaveDataManager.h"
#include "wq/scroll/GachaPage.h"
#include "wq/scroll/ItemPage.h"
#include "wq/scroll/ScrollTable.h"
#include "wq/story/ImageScene.h"
#include "wq/story/IntroScene.h"
#include "wq/widget/SlideBar.h"

using testsupport::DataFolder;
using testsupport::Launch;
using vesk::SceneManager;

namespace {

// Stage point for taps on the gacha machine. The two flows that use it tap raw coordinates rather
// than a control, so they need the counter on top with its scroll table back at page 0.
constexpr double MACHINE_X = 165, MACHINE_Y = 450;

template <class T>
std::shared_ptr<T> scene() {
    return SceneManager::getScene<T>();
}

// Starts a real launch and walks the registered scenes by index against the table, so the rows
// must stand in registration order. The class is compared through typeid of the object itself,
// which gives the most derived type and not GameScene.
TEST(SceneTable, AllSeventeenScenesAreRegisteredOnceInTheirOrder) {
    struct Row {
        std::type_index cls;
        bool popup;
        double blindAlpha;  // 0: no blind
        // Whether the popup holds a child named "backHitWindow". A false here does not mean that a
        // tap beside the window is ignored: GetCoinScene has none and still closes that way in
        // aVideoForCoins.
        bool backHitWindow;
    };
    const Row table[] = {
        {typeid(wq::IntroScene), true, 0, true},
        {typeid(wq::Title), false, 0, false},
        {typeid(wq::LibraryDetailScene), true, 0.7, false},
        {typeid(wq::LibraryListScene), true, 0.7, false},
        {typeid(wq::GetCoinScene), true, 0.5, false},
        {typeid(wq::SampoScene), false, 0, false},
        {typeid(wq::RewardScene), true, 0.5, false},
        {typeid(wq::ItemPurchaseScene), true, 0.5, false},
        {typeid(wq::ItemListWindow), true, 0.5, true},
        {typeid(wq::ItemDetailScene), true, 0.5, true},
        {typeid(wq::ImageScene), false, 0, false},
        {typeid(wq::HelpLibrary), true, 0.5, false},
        {typeid(wq::SoundSettings), true, 0.5, true},
        {typeid(wq::PeopleDetailLibrary), true, 0.8, true},
        {typeid(wq::MenuScene), true, 0.2, true},
        {typeid(wq::CreditScene), true, 0.2, true},
        {typeid(wq::ResumeScene), true, 0.5, false},
    };
    DataFolder folder;
    Launch game(folder.path);
    const auto& scenes = SceneManager::scenes();
    // Has to stop the test on a mismatch, because the loop indexes the table with the scene list's
    // size and a longer list would read past its end.
    ASSERT_EQ(scenes.size(), std::size(table));
    for (size_t i = 0; i < scenes.size(); ++i) {
        const Row& row = table[i];
        const vesk::GameScene& s = *scenes[i];
        SCOPED_TRACE("#" + std::to_string(i + 1));
        EXPECT_EQ(std::type_index(typeid(s)), row.cls);
        EXPECT_EQ(s.type(), row.popup ? vesk::GameScene::TYPE_POPUP : vesk::GameScene::TYPE_BASE);
        const auto* popup = dynamic_cast<const vesk::PopupScene*>(&s);
        // Base scenes have neither blind nor closing window, so for them the class and the type
        // are the whole check.
        if (!popup) continue;
        EXPECT_EQ(popup->blind() != nullptr, row.blindAlpha > 0);
        if (row.blindAlpha > 0) {
            EXPECT_DOUBLE_EQ(popup->blindAlpha(), row.blindAlpha);
        }
        EXPECT_EQ(popup->getChildByName("backHitWindow") != nullptr, row.backHitWindow);
    }
    // Zero-based places in the table above: 12 is SoundSettings, 14 MenuScene, 15 CreditScene and
    // 16 ResumeScene. A scene inserted before them shifts these numbers too. The point 240, 427 is
    // half of the 480 by 854 stage.
    for (const auto& s : {scenes[12], scenes[14], scenes[15], scenes[16]})
        EXPECT_TRUE(s->x() == 240 && s->y() == 427) << typeid(*s).name() << ": in the middle of the stage";
    // The launch has already registered a ResumeScene, so a second object of the same class must
    // be turned down even though it is a different instance.
    EXPECT_FALSE(SceneManager::registerScene(std::make_shared<wq::ResumeScene>())) << "once each";
}

// One player's session cut into steps that share a single running game. Each step after the story
// begins and ends at the counter, and leaves behind coins, settings and cards that later steps or
// the final dump rely on, so the steps cannot be reordered freely.
class WholeGame : public ::testing::Test {
protected:
    // A tap on a control; the next scene is given the time to come in.
    void tapOn(const rt::DisplayObject& control, double seconds = 1) {
        // A fatal failure returns from this helper only; the calling step goes on with its next
        // line. The test body looks at HasFatalFailure for that reason.
        ASSERT_TRUE(control.visible()) << control.name() << " is shown";
        game->tapOn(control);
        game->runSeconds(seconds);
    }
    // Taps near the stage's top left corner, outside the window of the popup on top, then waits
    // 0.8 s so that the popup has closed and its fading blind no longer takes the next tap.
    void tapBeside() {
        game->tap(12, 12);
        game->runSeconds(0.8);
    }
    template <class T>
    void expectOnTop(const char* what) {
        // Not fatal, so one wrong scene does not hide the later checks; the message names the
        // class that was really on top.
        EXPECT_TRUE(game->onTop<T>()) << what << ": " << typeid(*SceneManager::currentScene()).name();
    }
    // Finds the scroll table by child names, "gacha" under the title and then "container" under
    // that. Renaming either child makes a cast yield null and the next access crash.
    static std::shared_ptr<wq::ScrollTable> table() {
        auto gacha = std::dynamic_pointer_cast<rt::Container>(wq::Title::instance()->getChildByName("gacha"));
        return std::dynamic_pointer_cast<wq::ScrollTable>(gacha->getChildByName("container"));
    }
    // Sets a slide bar by pressing on its gauge: value is a fraction of the gauge's width, so 0.7
    // presses 70% of the way from the left. The point is converted to stage coordinates because
    // the platform's input is given in those. The press is held for three frames before the
    // release.
    void pressAndRelease(const wq::SlideBar& bar, double value) {
        const rt::Point p = bar.localToGlobal({bar.gauge()->width() * value, 0});
        game->platform.injectInput({rt::InputEvent::Kind::PointerPress, p});
        game->runFrames(3);
        game->platform.injectInput({rt::InputEvent::Kind::PointerRelease, p});
        game->runFrames(1);
    }

    // Taps through the story without knowing its length. The loop ends as soon as the counter is
    // on top and gives up after 200 taps, 15 frames apart, so a story that hangs fails at the
    // assertion below instead of running forever.
    void theOpeningStory() {
        game->runFrames(1);
        ASSERT_TRUE(game->onTop<wq::IntroScene>());
        for (int i = 0; i < 200 && !game->onTop<wq::Title>(); ++i) {
            game->tap(240, 300);
            game->runFrames(15);
        }
        ASSERT_TRUE(game->onTop<wq::Title>()) << "the story leaves the counter";
    }

    // Visits the menu's windows and returns to the counter. Three of its results are checked only
    // at the end, in the dump: reminders off, the sound switch on and the effects volume at its
    // starting value.
    void theMenu() {
        tapOn(wq::UILayer::instance()->bonusBtn());
        expectOnTop<wq::MenuScene>("メニュー");
        const auto menu = scene<wq::MenuScene>();

        tapOn(menu->soundBtn());
        expectOnTop<wq::SoundSettings>("サウンド設定");
        const auto settings = scene<wq::SoundSettings>();
        // The effects volume goes to 0.7 here and is put back by initBtn below; the dump's
        // "seVolume = 0.5" shows that the reset reached the saved record.
        pressAndRelease(settings->se(), 0.7);
        pressAndRelease(settings->bgm(), 0.3);
        pressAndRelease(settings->voice(), 0.9);
        EXPECT_NEAR(wq::SaveDataManager::instance()->voiceVolume(), 0.9, 1e-9);
        tapOn(settings->initBtn(), 0.1);
        EXPECT_DOUBLE_EQ(wq::SaveDataManager::instance()->voiceVolume(), Config::START_VOICE_VOLUME);
        // The button is a toggle, so it is tapped twice: the main volume goes to 0 and back to 1.
        // An odd number of taps would leave the switch off and break the dump's "volumeSwitch =
        // true".
        tapOn(settings->soundOffBtn(), 0.1);
        EXPECT_DOUBLE_EQ(vesk::SoundSystem::mainVolume(), 0);
        tapOn(settings->soundOffBtn(), 0.1);
        EXPECT_DOUBLE_EQ(vesk::SoundSystem::mainVolume(), 1);
        tapBeside();
        expectOnTop<wq::MenuScene>("back from the sound settings");

        tapOn(menu->creditBtn());
        expectOnTop<wq::CreditScene>("クレジット");
        tapBeside();
        expectOnTop<wq::MenuScene>("back from the credits");

        // Tapped once and left off on purpose: the end of the test expects no pending reminder and
        // a saved flag of false.
        tapOn(menu->notificationBtn(), 0.1);
        EXPECT_FALSE(wq::SaveDataManager::instance()->notificationFlag());
        tapOn(menu->privacyBtn(), 0.1);
        tapOn(menu->reviewBtn(), 0.1);
        // Counts the pages opened since the launch, so a step placed earlier that opens one would
        // change this number.
        EXPECT_EQ(game->platform.openedUrls().size(), 2u) << "the privacy page and the store's page";
        tapBeside();
        expectOnTop<wq::Title>("the menu closed");
    }

    // Declines the day's item first, then buys it, then finds it in the item list.
    void theShopAndTheItems() {
        const auto shop = table();
        tapOn(*shop->rightBtn());
        EXPECT_EQ(shop->getPageNum(), 1) << "the day's shop";
        const auto page = std::dynamic_pointer_cast<wq::ItemPage>(shop->table().at(1));
        tapOn(page->item());
        expectOnTop<wq::ItemPurchaseScene>("the purchase");
        tapOn(scene<wq::ItemPurchaseScene>()->no());
        expectOnTop<wq::Title>("not bought");
        // Enough coins for the second visit to go through, whatever the launch left in the purse.
        Launch::setCoins(100000);
        tapOn(page->item());
        tapOn(scene<wq::ItemPurchaseScene>()->yes());
        EXPECT_TRUE(wq::DataManager::checkHaveItemID(page->itemID()));
        // Back to page 0, since the next steps tap the machine at a fixed place on the stage.
        tapOn(*shop->leftBtn());
        EXPECT_EQ(shop->getPageNum(), 0);

        tapOn(wq::UILayer::instance()->itemBtn());
        expectOnTop<wq::ItemListWindow>("どうぐ");
        // Item ids start at 1 and the list at 0, so item 3 is found at index 2.
        tapOn(*scene<wq::ItemListWindow>()->itemList().at(static_cast<size_t>(page->itemID() - 1)));
        expectOnTop<wq::ItemDetailScene>("the bought item's detail");
        tapBeside();
        expectOnTop<wq::ItemListWindow>("back to the list");
        tapBeside();
        expectOnTop<wq::Title>("the list closed");
    }

    // Pulls once for a card, shares it, then opens the library and looks at a card from there.
    void aPullAndTheCardLibrary() {
        // Seeded directly before the tap, because any draw made in between would move the engine
        // on and could bring something other than a card. A change in the number or order of the
        // pull's draws may call for another seed.
        rt::Random::seed(7);
        game->tap(MACHINE_X, MACHINE_Y);
        // A stack of two means that a popup now lies over the counter. Without one the rest of the
        // step has nothing to work on, so this is fatal.
        ASSERT_TRUE(game->runUntil([] { return SceneManager::stack().size() == 2; }, 5));
        expectOnTop<wq::LibraryDetailScene>("this seed draws a card");
        // Lets the white flash over the card go; while its cover is up it takes the taps.
        game->runSeconds(1.5);
        auto detail = scene<wq::LibraryDetailScene>();
        // The services own the fake from here on; the reference is kept only to read the recorded
        // shares. It has to be in place before the button is tapped.
        auto& share = game->runtime.services().setShare(std::make_unique<rt::FakeShareService>());
        tapOn(detail->tweetBtn());
        EXPECT_EQ(share.shares().size(), 1u) << "shared";
        tapOn(detail->hit());
        expectOnTop<wq::Title>("the prize closed");

        tapOn(*std::dynamic_pointer_cast<wq::GachaPage>(table()->table()[0])->libraryBtn(), 1.5);
        expectOnTop<wq::LibraryListScene>("えにっき");
        const auto list = scene<wq::LibraryListScene>();
        // The first entry, drawn, whichever card the pull brought.
        const wq::LibItem& first = *list->libItem()[0][0];
        // If the pull brought another card, card 1 is granted and the library is closed and opened
        // again so that it shows the change. The reference first is used across the reopening,
        // which relies on the scene keeping its LibItem objects.
        if (first.silhouette()) {
            wq::DataManager::getNeta(1);
            tapOn(list->backBtn());
            tapOn(*std::dynamic_pointer_cast<wq::GachaPage>(table()->table()[0])->libraryBtn(), 1.5);
        }
        ASSERT_FALSE(first.silhouette());
        tapOn(first);
        expectOnTop<wq::LibraryDetailScene>("the card from the library");
        detail = scene<wq::LibraryDetailScene>();
        // A hidden arrow is skipped, as tapOn would fail on it. Visibility is read when each
        // arrow's turn comes, so the left one is judged after the tap on the right one has taken
        // effect.
        for (rt::DisplayObject* arrow : {&detail->rightBtn(), &detail->leftBtn()})
            if (arrow->visible()) tapOn(*arrow, 0.3);
        tapOn(detail->hit());
        expectOnTop<wq::LibraryListScene>("back to the library");
        tapOn(list->backBtn());
        expectOnTop<wq::Title>("the library closed");
    }

    // With an empty purse the machine offers a video instead of a pull. The offer is declined once
    // and accepted once.
    void aVideoForCoins() {
        Launch::setCoins(0);
        game->ads->setRewardReady(true);
        game->tap(MACHINE_X, MACHINE_Y);
        game->runSeconds(0.5);
        expectOnTop<wq::RewardScene>("the video offer");
        tapOn(scene<wq::RewardScene>()->noBtn(), 0.5);
        expectOnTop<wq::Title>("declined");
        game->tap(MACHINE_X, MACHINE_Y);
        game->runSeconds(0.5);
        tapOn(scene<wq::RewardScene>()->yesBtn(), 0.5);
        // The advert is a fake, so its end is reported by hand; that report, not the tap on yes,
        // brings the payout.
        game->ads->report(rt::AdFormat::Reward, rt::AdNoticeKind::Completed);
        game->runFrames(2);
        expectOnTop<wq::GetCoinScene>("the payout");
        // The purse was set to 0 at the start of the step, so the balance equals the reward
        // exactly, and it is credited while the payout is still showing.
        EXPECT_EQ(wq::DataManager::currentCoin(), Config::GET_MOVIE_COIN);
        game->runSeconds(0.5);
        tapBeside();
        expectOnTop<wq::Title>("the payout closed");
    }

    // Visits the walk, meets one person and opens each of the scene's buttons before returning to
    // the counter.
    void theWalk() {
        tapOn(wq::UILayer::instance()->sampoBtn(), 1.2);
        expectOnTop<wq::SampoScene>("さんぽ");
        const wq::SampoScene& walk = *wq::SampoScene::instance();
        game->runSeconds(6);
        const auto& people = wq::PeopleManager::instance()->actors();
        ASSERT_FALSE(people.empty()) << "people have gathered since the launch";
        const auto person = std::dynamic_pointer_cast<wq::People>(people.front());
        // Both values are taken before the tap, so the outcome can be told from the difference.
        const int helped = wq::DataManager::getHelpCount(person->personID());
        const int coins = wq::DataManager::currentCoin();
        tapOn(person->hit(), 2.5);
        const bool wasHelped = wq::DataManager::getHelpCount(person->personID()) == helped + 1;
        // Either outcome is accepted, as it depends on who stands in front. What must not happen
        // is a changed balance without the help being counted.
        EXPECT_TRUE(wasHelped || wq::DataManager::currentCoin() == coins) << "helped for coins, or sent away";

        tapOn(walk.itemListBtn());
        expectOnTop<wq::ItemListWindow>("どうぐ from the walk");
        tapBeside();
        tapOn(walk.menuBtn());
        expectOnTop<wq::MenuScene>("メニュー from the walk");
        tapBeside();
        expectOnTop<wq::SampoScene>("the menu closed on the walk");

        tapOn(walk.libBtn());
        expectOnTop<wq::HelpLibrary>("ずかん");
        const auto library = scene<wq::HelpLibrary>();
        if (wasHelped) {
            // Turns the id, counted from 1, into a row and a column counted from 0. If COLUMN were
            // 3, id 5 would give row 4 / 3 = 1 and column 4 % 3 = 1.
            const int id = person->personID();
            tapOn(*library->list().at(static_cast<size_t>((id - 1) / wq::HelpLibrary::COLUMN))
                       .at(static_cast<size_t>((id - 1) % wq::HelpLibrary::COLUMN)));
            expectOnTop<wq::PeopleDetailLibrary>("the helped person");
            const auto detail = scene<wq::PeopleDetailLibrary>();
            if (detail->voiceBtn().visible()) tapOn(detail->voiceBtn(), 0.2);
            tapBeside();
            expectOnTop<wq::HelpLibrary>("back to the library");
        }
        tapOn(library->backBtn());
        expectOnTop<wq::SampoScene>("the library closed");
        tapOn(walk.backBtn(), 1.5);
        expectOnTop<wq::Title>("back at the counter");
    }

    // Declared before the game so that it is destroyed after it: the launch works in this folder
    // for as long as it lives.
    DataFolder folder;
    std::unique_ptr<Launch> game;
};

TEST_F(WholeGame, FromAFirstLaunchEveryButtonOpensWhatItShouldAndTheRecordReadsBack) {
    // Seeded before the launch, so that the draws made while starting are the same on each run.
    rt::Random::seed(3);
    game = std::make_unique<Launch>(folder.path);
    theOpeningStory();
    // An assertion inside a step ends only that step, so the test has to stop itself here; the
    // following steps need the counter on top.
    if (HasFatalFailure()) return;
    game->runSeconds(3);
    theMenu();
    theShopAndTheItems();
    aPullAndTheCardLibrary();
    aVideoForCoins();
    theWalk();
    if (HasFatalFailure()) return;

    // Read while the game still runs, since these are the values the saved record is compared with
    // afterwards.
    const int coins = wq::DataManager::currentCoin();
    const int people = wq::PeopleManager::instance()->remainingActor();
    game->goToBackground();
    EXPECT_TRUE(game->notifications->pending().empty()) << "the player switched reminders off";
    // The game is gone before the binary starts, so the dump can come only from what was written
    // to the folder, not from memory.
    game.reset();

    apptest::TempDir out;
    const auto dump = apptest::GameProcess::run({"--dump-save", "--headless", "--data-dir", folder.path}, out.path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // Each entry is searched with a line break on both sides, so "coin = 50" cannot pass for "coin
    // = 5", nor a longer key ending in "coin" for this one.
    for (const std::string& line :
         {"coin = " + std::to_string(coins), "peopleNum = " + std::to_string(people), std::string("notificationFlag = false"),
          std::string("seVolume = 0.5"), std::string("volumeSwitch = true")})
        EXPECT_NE(dump.out.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << dump.out;
    EXPECT_EQ(dump.out.find("gachaArray = \n"), std::string::npos) << "the drawn card is saved";
    EXPECT_EQ(dump.out.find("helpItem = \n"), std::string::npos) << "the bought item is saved";
}

}  // namespace
