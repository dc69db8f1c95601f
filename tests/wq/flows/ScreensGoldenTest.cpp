// What the player sees at the main moments of a launch and a pull, compared with committed
// pictures (tests/golden/screen_*.png); the moments in between are written to the test output
// folder to be looked at. MUNYARI_UPDATE_GOLDEN=1 writes new golden pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../support/GoldenImage.h"
#include "../../support/LaunchFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/platform/Random.h"
#include "runtime/render/Renderer.h"
#include "veskapplib/scene/PopupScene.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/game/Item.h"
#include "wq/game/DataManager.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/library/LibraryListScene.h"
#include "wq/library/HelpLibrary.h"
#include "wq/library/HelpLibraryIcon.h"
#include "wq/library/PeopleDetailLibrary.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/menu/CreditScene.h"
#include "wq/menu/MenuScene.h"
#include "wq/menu/SoundSettings.h"
#include "wq/reward/RewardScene.h"
#include "wq/sampo/SampoScene.h"
#include "wq/scroll/GachaPage.h"
#include "wq/scroll/ItemPage.h"
#include "wq/scroll/LibraryScrollContainer.h"
#include "wq/scroll/ScrollTable.h"
#include "wq/story/IntroScene.h"
#include "wq/widget/SlideBar.h"

using testsupport::DataFolder;
using testsupport::GoldenImage;
using testsupport::Launch;

namespace {

// Stage point inside the machine, in units of the 480 by 854 stage. It reaches the machine while
// the table shows its first page, so a test that has paged away must go back first.
constexpr double MACHINE_X = 165, MACHINE_Y = 450;

// Each test plays one continuous session, so a step starts from the screen the step before left
// behind. Changing a wait, a tap or a seed can change the pictures after it.
class Screens : public ::testing::Test {
protected:
    // Draws with the identity matrix, so one stage unit becomes one pixel. The OR sets the alpha
    // byte, which makes the background opaque: 0x102030 would become 0xFF102030.
    std::shared_ptr<rt::BitmapData> picture(Launch& game) {
        return rt::Renderer::snapshot(game.runtime.stage(), 480, 854, rt::Matrix{},
                                      0xFF000000 | Launch::library()->stageColor());
    }
    // Compared with its golden picture.
    void golden(Launch& game, const std::string& name) {
        const auto actual = picture(game);
        const std::string path = std::string(MUNYARI_TEST_DIR) + "/golden/screen_" + name + ".png";
        // In updating mode the file is written before the comparison, which then reads the picture
        // just made.
        if (GoldenImage::updating()) actual->writePng(path);
        EXPECT_EQ(GoldenImage::compare(*actual, path, "screen_" + name), "") << name;
    }
    // A later launch on seed 5, its launch story closed: the counter at rest.
    std::unique_ptr<Launch> atTheCounter() {
        // The engine is seeded again before the second launch because the first may have used some
        // draws. The second thus begins at a known point of the sequence, and a later pull brings
        // the same prize on each run.
        rt::Random::seed(5);
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        rt::Random::seed(5);
        auto game = std::make_unique<Launch>(folder.path);
        // The launch's scenes are only queued until a frame runs; without this frame there would
        // be no popup to close.
        game->runFrames(1);
        game->closeTopPopup();
        return game;
    }
    // Only written out, to be looked at.
    void look(Launch& game, const std::string& name) {
        std::filesystem::create_directories(std::string(MUNYARI_TEST_OUTPUT_DIR) + "/screens");
        picture(game)->writePng(std::string(MUNYARI_TEST_OUTPUT_DIR) + "/screens/" + name + ".png");
    }
    static std::shared_ptr<wq::ScrollTable> table() {
        auto gacha = std::dynamic_pointer_cast<rt::Container>(wq::Title::instance()->getChildByName("gacha"));
        return std::dynamic_pointer_cast<wq::ScrollTable>(gacha->getChildByName("container"));
    }
    // Both launches of atTheCounter() use this folder, which is how the second finds the opening
    // story already told. googletest builds a new fixture per test, so tests do not share it.
    DataFolder folder;
};

TEST_F(Screens, TheOpeningStoryOnTheNightStreet) {
    // No earlier launch here: the opening story belongs to the first launch on a folder, so
    // atTheCounter() would bring another scene.
    rt::Random::seed(11);
    Launch game(folder.path);
    game.runSeconds(1.2);
    game.tap(240, 300);  // the first line at once
    game.runFrames(2);
    golden(game, "opening_story");
}

TEST_F(Screens, TheCounterAPullAndTheShop) {
    const auto launched = atTheCounter();
    Launch& game = *launched;
    golden(game, "counter_at_rest");

    game.tap(MACHINE_X, MACHINE_Y);
    game.runFrames(20);
    look(game, "pull_machine_turning");
    // The prize popup is pushed in the frame after full white.
    game.runUntil([] { return vesk::SceneManager::stack().size() >= 2; }, 5);
    look(game, "pull_white_flash");
    // The next golden picture is of a card, so the test stops here if a changed order of random
    // draws brings another prize.
    ASSERT_TRUE(game.onTop<wq::LibraryDetailScene>()) << "this seed draws a card";
    game.runSeconds(1.5);
    golden(game, "card_reveal");
    game.closeTopPopup();

    const auto shop = table();
    game.tap(shop->rightBtn()->getBounds(nullptr).x + 10, shop->rightBtn()->getBounds(nullptr).y + 20);
    game.runSeconds(1);
    golden(game, "shop_page");
    // Page 1 of the table is the shop, page 0 holds the machine. The bounds are in stage
    // coordinates, so the tap lands on the item's centre.
    const rt::Rect item = std::dynamic_pointer_cast<wq::ItemPage>(shop->table()[1])->item().getBounds(nullptr);
    game.tap(item.x + item.width / 2, item.y + item.height / 2);
    game.runSeconds(1);
    ASSERT_TRUE(game.onTop<wq::ItemPurchaseScene>());
    golden(game, "purchase_short_of_coins");
    game.closeTopPopup();

    // Taking away exactly what is held leaves 0 coins. With nothing to pay for a pull and a
    // rewarded ad ready, the tap on the machine opens the reward offer instead.
    wq::DataManager::minusCoin(wq::DataManager::currentCoin());
    game.ads->setRewardReady(true);
    shop->start(0);
    game.runSeconds(0.5);
    game.tap(MACHINE_X, MACHINE_Y);
    game.runSeconds(1);
    ASSERT_TRUE(game.onTop<wq::RewardScene>());
    golden(game, "reward_offer");
}

// The item list partly filled over the counter; the people library scrolled to its end, with its
// bar, and the detail of a person there.
TEST_F(Screens, TheItemListThePeopleLibraryAndAPersonsDetail) {
    const auto launched = atTheCounter();
    Launch& game = *launched;
    game.tapOn(wq::UILayer::instance()->itemBtn());
    game.runSeconds(1);
    look(game, "item_list_empty");
    game.closeTopPopup();
    for (int id : {1, 4, 6, 9, 14, 17}) {
        // Gives the item without going through the shop: it is recorded as owned first, then the
        // purchase event carries its id to the listeners.
        wq::DataManager::getHelpItem(id);
        vesk::CustomDataEvent bought(wq::ItemPurchaseScene::ITEM_PURCHASE, id);
        vesk::EventManager::instance().dispatchEvent(bought);
    }
    game.tapOn(wq::UILayer::instance()->itemBtn());
    game.runSeconds(1);
    golden(game, "item_list_partly_filled");
    game.closeTopPopup();

    for (int id : {1, 3, 8, 9, 16, 21, 25, 28, 30}) wq::DataManager::helpCount(id);
    game.tapOn(wq::UILayer::instance()->sampoBtn());
    game.runSeconds(1.2);
    game.tapOn(wq::SampoScene::instance()->libBtn());
    game.runSeconds(1);
    ASSERT_TRUE(game.onTop<wq::HelpLibrary>());
    look(game, "people_library_partly_filled");
    for (int fling = 0; fling < 2; ++fling) {
        game.platform.injectInput({rt::InputEvent::Kind::PointerPress, {240, 600}});
        // Ten moves of 40 units, one per frame, take the finger from y 600 to 200, where it is
        // released. The 2 seconds afterwards give the list time to settle.
        for (int step = 1; step <= 10; ++step) {
            game.runFrames(1);
            game.platform.injectInput({rt::InputEvent::Kind::PointerMove, {240, 600 - 40.0 * step}});
        }
        game.runFrames(1);
        game.platform.injectInput({rt::InputEvent::Kind::PointerRelease, {240, 200}});
        game.runSeconds(2);
    }
    golden(game, "people_library_scrolled_to_the_end");

    const auto library = vesk::SceneManager::getScene<wq::HelpLibrary>();
    // Rows and columns count from 0: with four people to a row, row 6 and column 3 are person 6 *
    // 4 + 3 + 1 = 28, who must be among those helped above.
    game.tapOn(*library->list()[6][3]);
    game.runSeconds(1);
    ASSERT_TRUE(game.onTop<wq::PeopleDetailLibrary>()) << "person 28, helped";
    golden(game, "person_detail");
}

// The card library list: empty, partly filled, and scrolled to its end with the bar at the
// bottom of its track.
TEST_F(Screens, TheCardLibraryListEmptyPartlyFilledAndAtItsEnd) {
    const auto launched = atTheCounter();
    Launch& game = *launched;
    // Needs the machine's page with no popup open, since the button sits on page 0. The scene is
    // looked up anew at each opening, as the one before has been closed.
    const auto openList = [&] {
        game.tapOn(*std::dynamic_pointer_cast<wq::GachaPage>(table()->table()[0])->libraryBtn());
        game.runSeconds(1.5);
        return vesk::SceneManager::getScene<wq::LibraryListScene>();
    };
    auto list = openList();
    ASSERT_TRUE(game.onTop<wq::LibraryListScene>());
    look(game, "card_library_empty");
    game.closeTopPopup();

    for (int n : {1, 2, 5, 6, 9, 14, 27, 53, 101, 103}) wq::DataManager::getNeta(n);
    list = openList();
    golden(game, "card_library_partly_filled");

    rt::Container& layer = list->container().movableLayer();
    // Moves the layer straight to its end instead of flinging it, so that its lower edge meets
    // that of the box. A layer 2000 high in a box of 600 would get y -1400.
    layer.setY(wq::LibraryScrollContainer::BOX_HEIGHT - layer.height());
    game.runSeconds(1);
    golden(game, "card_library_at_its_end");
}

// The menu over the counter, the sound settings with the effect knob held mid-drag, and the
// credits.
TEST_F(Screens, TheMenuTheSoundSettingsMidDragAndTheCredits) {
    const auto launched = atTheCounter();
    Launch& game = *launched;
    game.tapOn(wq::UILayer::instance()->bonusBtn());
    game.runSeconds(1);
    ASSERT_TRUE(game.onTop<wq::MenuScene>());
    golden(game, "menu");

    const auto menu = vesk::SceneManager::getScene<wq::MenuScene>();
    game.tapOn(menu->soundBtn());
    game.runSeconds(1);
    ASSERT_TRUE(game.onTop<wq::SoundSettings>());
    const wq::SlideBar& bar = vesk::SceneManager::getScene<wq::SoundSettings>()->se();
    // Turns a share of the gauge's width into a stage point: with a width of 200, 0.8 is local x
    // 160.
    const auto at = [&](double value) { return bar.localToGlobal({bar.gauge()->width() * value, 0}); };
    game.platform.injectInput({rt::InputEvent::Kind::PointerPress, at(0.5)});
    game.runFrames(1);
    game.platform.injectInput({rt::InputEvent::Kind::PointerMove, at(0.8)});
    game.runFrames(1);
    // Taken before the release, so the knob is still held at 0.8.
    golden(game, "sound_settings_mid_drag");
    game.platform.injectInput({rt::InputEvent::Kind::PointerRelease, at(0.8)});
    game.runFrames(1);
    game.closeTopPopup();

    game.tapOn(menu->creditBtn());
    game.runSeconds(1);
    ASSERT_TRUE(game.onTop<wq::CreditScene>());
    golden(game, "credits");
    game.closeTopPopup();
    // The first call closes the credits, this one the menu, which uncovers the counter's button to
    // the walk.
    game.closeTopPopup();

    game.tapOn(wq::UILayer::instance()->sampoBtn());
    game.runSeconds(1.2);
    game.tapOn(wq::SampoScene::instance()->menuBtn());
    game.runSeconds(1);
    ASSERT_TRUE(game.onTop<wq::MenuScene>());
    look(game, "menu_from_the_walk");
}

}  // namespace
