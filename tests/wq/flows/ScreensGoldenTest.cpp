// What the player sees at the main moments of a launch and a pull, compared with committed
// pictures (tests/golden/screen_*.png); the moments in between are written to the test output
// folder to be looked at. MUNYARI_UPDATE_GOLDEN=1 writes new golden pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../support/GoldenImage.h"
#include "../../support/LaunchFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/platform/Random.h"
#include "runtime/render/Renderer.h"
#include "veskapplib/scene/PopupScene.h"
#include "wq/gacha/Title.h"
#include "wq/game/Item.h"
#include "wq/game/DataManager.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/reward/RewardScene.h"
#include "wq/scroll/ItemPage.h"
#include "wq/scroll/ScrollTable.h"
#include "wq/story/IntroScene.h"

using testsupport::DataFolder;
using testsupport::GoldenImage;
using testsupport::Launch;

namespace {

constexpr double MACHINE_X = 165, MACHINE_Y = 450;

class Screens : public ::testing::Test {
protected:
    std::shared_ptr<rt::BitmapData> picture(Launch& game) {
        return rt::Renderer::snapshot(game.runtime.stage(), 480, 854, rt::Matrix{},
                                      0xFF000000 | Launch::library()->stageColor());
    }
    // Compared with its golden picture.
    void golden(Launch& game, const std::string& name) {
        const auto actual = picture(game);
        const std::string path = std::string(MUNYARI_TEST_DIR) + "/golden/screen_" + name + ".png";
        if (GoldenImage::updating()) actual->writePng(path);
        EXPECT_EQ(GoldenImage::compare(*actual, path, "screen_" + name), "") << name;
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
    DataFolder folder;
};

TEST_F(Screens, TheOpeningStoryOnTheNightStreet) {
    rt::Random::seed(11);
    Launch game(folder.path);
    game.runSeconds(1.2);
    game.tap(240, 300);  // the first line at once
    game.runFrames(2);
    golden(game, "opening_story");
}

TEST_F(Screens, TheCounterAPullAndTheShop) {
    rt::Random::seed(5);
    Launch::launchOnceAndTellTheOpeningStory(folder.path);
    rt::Random::seed(5);
    Launch game(folder.path);
    game.runFrames(1);
    game.closeTopPopup();
    golden(game, "counter_at_rest");

    game.tap(MACHINE_X, MACHINE_Y);
    game.runFrames(20);
    look(game, "pull_machine_turning");
    // The prize popup is pushed in the frame after full white.
    game.runUntil([] { return vesk::SceneManager::stack().size() >= 2; }, 5);
    look(game, "pull_white_flash");
    ASSERT_TRUE(game.onTop<wq::LibraryDetailScene>()) << "this seed draws a card";
    game.runSeconds(1.5);
    golden(game, "card_reveal");
    game.closeTopPopup();

    const auto shop = table();
    game.tap(shop->rightBtn()->getBounds(nullptr).x + 10, shop->rightBtn()->getBounds(nullptr).y + 20);
    game.runSeconds(1);
    golden(game, "shop_page");
    const rt::Rect item = std::dynamic_pointer_cast<wq::ItemPage>(shop->table()[1])->item().getBounds(nullptr);
    game.tap(item.x + item.width / 2, item.y + item.height / 2);
    game.runSeconds(1);
    ASSERT_TRUE(game.onTop<wq::ItemPurchaseScene>());
    golden(game, "purchase_short_of_coins");
    game.closeTopPopup();

    wq::DataManager::minusCoin(wq::DataManager::currentCoin());
    game.ads->setRewardReady(true);
    shop->start(0);
    game.runSeconds(0.5);
    game.tap(MACHINE_X, MACHINE_Y);
    game.runSeconds(1);
    ASSERT_TRUE(game.onTop<wq::RewardScene>());
    golden(game, "reward_offer");
}

}  // namespace
