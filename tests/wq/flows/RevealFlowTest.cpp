// The prize of a pull as the player meets it on the real start-up: the new mark beside a card's
// picture, the pages of a card, the reveal of an item, the video offer and the notice of a share.
// The pictures of each moment go to the test output folder (reveal/), to be looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../support/LaunchFixture.h"
#include "Config.h"
#include "ImageText.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Random.h"
#include "runtime/render/Renderer.h"
#include "runtime/services/desktop/DesktopShareService.h"
#include "veskapplib/scene/PopupScene.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/data/ItemData.h"
#include "wq/gacha/GachaBall.h"
#include "wq/gacha/GachaDirection.h"
#include "wq/gacha/GachaMachine.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/number/GraphicalNumbers.h"
#include "wq/game/DataManager.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/reward/RewardScene.h"

using testsupport::DataFolder;
using testsupport::Launch;

namespace {

constexpr double MACHINE_X = 165, MACHINE_Y = 450;
// The card detail's page arrows and share button, on the stage.
constexpr double RIGHT_X = 438, LEFT_X = 42, ARROW_Y = 254;
constexpr double SHARE_X = 350, SHARE_Y = 720;

// What one pull gives: a card number or an item id.
struct Prize {
    bool item = false;
    int which = 0;
};

// The draws of one pull in the order the game makes them: the shopkeeper's grin as the pull
// starts, the capsule's rarity as it drops, then at full white an item or a card, and which.
Prize drawOnePull() {
    vesk::random(wq::Title::GRIN_CHANCE);
    const int rare = wq::DataManager::getBallType();
    if (vesk::random(Config::GACHA_ITEM_RATE) == 0) return {true, wq::DataManager::getGachaHelpItemID()};
    return {false, wq::DataManager::getNetaNumFromRare(rare)};
}

// Seeds the random engine so that the next pull gives `wanted`.
bool steerTo(const Prize& wanted) {
    for (uint64_t seed = 1; seed < 200000; ++seed) {
        rt::Random::seed(seed);
        const Prize p = drawOnePull();
        if (p.item == wanted.item && p.which == wanted.which) {
            rt::Random::seed(seed);
            return true;
        }
    }
    return false;
}

// A later launch, its launch story closed: the counter at rest.
class Reveal : public ::testing::Test {
protected:
    void SetUp() override {
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        game = std::make_unique<Launch>(folder.path);
        game->runFrames(1);
        closeTopPopup();
    }
    void closeTopPopup() { game->closeTopPopup(); }
    rt::DisplayObject* flashCover() const { return game->root->onTheSceneLayer().getChildAt(0).get(); }

    // A pull steered to `prize`, run until its popup shows and the flash over it has gone.
    void pullFor(const Prize& prize) {
        ASSERT_TRUE(steerTo(prize));
        game->tap(MACHINE_X, MACHINE_Y);
        ASSERT_TRUE(game->runUntil([] { return vesk::SceneManager::stack().size() == 2; })) << "no prize popup";
        ASSERT_TRUE(game->runUntil([&] { return flashCover() == nullptr; }));
        game->runSeconds(0.5);
    }
    template <class Scene>
    std::shared_ptr<Scene> top() const {
        return std::dynamic_pointer_cast<Scene>(vesk::SceneManager::currentScene());
    }

    std::shared_ptr<rt::BitmapData> picture(const rt::Rect& r = {0, 0, 480, 854}) const {
        return rt::Renderer::snapshot(game->runtime.stage(), static_cast<int>(r.width), static_cast<int>(r.height),
                                      rt::Matrix::translation(-r.x, -r.y), 0xFF000000 | Launch::library()->stageColor());
    }
    // The pixels of the stage within `r` that change when `o` is hidden.
    int pixelsOf(rt::DisplayObject& o, const rt::Rect& r) const {
        const auto shown = picture(r);
        const bool was = o.visible();
        o.setVisible(false);
        const auto hidden = picture(r);
        o.setVisible(was);
        int differing = 0;
        for (int y = 0; y < shown->height(); ++y)
            for (int x = 0; x < shown->width(); ++x) differing += shown->getPixel32(x, y) != hidden->getPixel32(x, y);
        return differing;
    }
    void shot(const std::string& name) const {
        const std::string dir = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/reveal";
        std::filesystem::create_directories(dir);
        picture()->writePng(dir + "/" + name + ".png");
    }

    DataFolder folder;
    std::unique_ptr<Launch> game;
};

// Card 34's picture has its words, "ラジオたいそう", in the top right corner, where the mark
// used to lie: the first reveal shows the mark beside the picture and every word of it.
TEST_F(Reveal, ANewCardsMarkLeavesTheWordsOfItsPictureReadable) {
    ASSERT_FALSE(wq::DataManager::checkNetaFlag(34));
    pullFor({false, 34});
    auto card = top<wq::LibraryDetailScene>();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->image().currentFrame(), 34) << "the steered pull shows card 34";
    ASSERT_TRUE(card->newMark().visible());
    ASSERT_TRUE(card->sunburst().visible());

    const rt::Point from = card->image().localToGlobal({17, 17}), to = card->image().localToGlobal({283, 283});
    const rt::Rect window{from.x, from.y, to.x - from.x, to.y - from.y};
    auto& pulse = dynamic_cast<rt::Clip&>(card->newMark());
    for (int frame : {1, 10, 20}) {
        pulse.gotoAndStop(frame);
        EXPECT_EQ(pixelsOf(card->newMark(), window), 0) << "the mark over the picture, on frame " << frame;
    }
    EXPECT_GT(pixelsOf(card->newMark(), {0, 0, 480, 854}), 3000) << "the mark shows beside it";
    pulse.play();
    shot("card_034_first_reveal");

    closeTopPopup();
    wq::DataManager::plusCoin(300);
    pullFor({false, 34});
    card = top<wq::LibraryDetailScene>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->newMark().visible()) << "drawn again";
    shot("card_034_drawn_again");
}

// Card 35 is told in two pages. The arrow that hides on the last page, or on the first, leaves
// its place to the page: tapping there again keeps the card open.
TEST_F(Reveal, ATwoPageCardStaysOpenOnTapsWhereItsArrowsAre) {
    pullFor({false, 35});
    auto card = top<wq::LibraryDetailScene>();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->image().currentFrame(), 35);
    ASSERT_NE(card->pages(), nullptr);
    ASSERT_EQ(card->pages()->totalFrames(), 2);

    game->tap(RIGHT_X, ARROW_Y);
    ASSERT_EQ(card->pages()->currentFrame(), 2);
    ASSERT_FALSE(card->rightBtn().visible());
    game->tap(RIGHT_X, ARROW_Y);
    game->runFrames(5);
    ASSERT_EQ(top<wq::LibraryDetailScene>(), card) << "the second tap where the right arrow was";
    EXPECT_EQ(card->pages()->currentFrame(), 2);
    shot("card_035_page2_after_second_tap");

    game->tap(LEFT_X, ARROW_Y);
    EXPECT_EQ(card->pages()->currentFrame(), 1);
    game->tap(LEFT_X, ARROW_Y);
    game->runFrames(5);
    ASSERT_EQ(top<wq::LibraryDetailScene>(), card) << "the second tap where the left arrow was";
    shot("card_035_page1_after_second_tap");

    game->tap(240, 600);
    game->runSeconds(1);
    EXPECT_TRUE(game->onTop<wq::Title>()) << "a tap on the page closes the card";
}

// An item reveal over the counter: the capsule's light does not stay frozen under the smaller
// window, and the mark tells a first item from the same item again.
TEST_F(Reveal, AnItemRevealShowsNoFrozenBurstAndTheMarkOnTheFirstItemOnly) {
    const int id = 3;
    ASSERT_FALSE(wq::DataManager::checkHaveItemID(id));
    pullFor({true, id});
    auto detail = top<wq::ItemDetailScene>();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->data()->id, id);
    EXPECT_TRUE(detail->newMark().visible()) << "a first item";

    wq::GachaBall* capsule = wq::GachaMachine::instance()->ball();
    ASSERT_NE(capsule, nullptr);
    ASSERT_EQ(capsule->currentFrame(), wq::GachaBall::OPENED_FRAME) << "the capsule stays open under its prize";
    auto burst = capsule->getChildByName(wq::GachaDirection::BURST);
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->visible()) << "the light has gone with the flash";
    // Below the window, down to the banner strip: only the counter.
    const rt::Rect window = detail->getChildByName("window")->getBounds(nullptr);
    const rt::Rect below{0, window.bottom() + 4, 480, 794 - window.bottom() - 4};
    burst->setVisible(true);
    EXPECT_GT(pixelsOf(*burst, below), 500) << "this is where the burst showed";
    burst->setVisible(false);
    shot("item_03_first_reveal");

    closeTopPopup();
    wq::DataManager::plusCoin(300);
    ASSERT_TRUE(steerTo({true, id}));
    game->tap(MACHINE_X, MACHINE_Y);
    ASSERT_TRUE(game->runUntil([&] { return flashCover() != nullptr; }));
    ASSERT_TRUE(wq::GachaMachine::instance()->ball()->getChildByName(wq::GachaDirection::BURST)->visible())
        << "the next capsule opens with its light";
    ASSERT_TRUE(game->runUntil([] { return vesk::SceneManager::stack().size() == 2; }));
    ASSERT_TRUE(game->runUntil([&] { return flashCover() == nullptr; }));
    game->runSeconds(0.5);
    detail = top<wq::ItemDetailScene>();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->data()->id, id);
    EXPECT_FALSE(detail->newMark().visible()) << "the same item again, already owned";
    shot("item_03_drawn_again");
}

// Short of coins with a video ready: the shopkeeper's bubble says the coins are short, and the
// offer says what the video gives instead of saying it again, over the counter showing the
// balance the player decides on.
TEST_F(Reveal, TheVideoOfferSaysWhatTheVideoGives) {
    wq::DataManager::minusCoin(wq::DataManager::currentCoin());
    wq::DataManager::plusCoin(299);
    game->ads->setRewardReady(true);
    game->tap(MACHINE_X, MACHINE_Y);
    game->runSeconds(1);
    auto offer = top<wq::RewardScene>();
    ASSERT_NE(offer, nullptr);
    std::string said;
    for (const char* name : {"lead", "amount", "tail"}) {
        auto field = std::dynamic_pointer_cast<rt::TextField>(offer->getChildByName(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_LE(field->textWidth(), field->boxWidth()) << name;
        said += field->text();
    }
    EXPECT_EQ(said, "動画を見ると" + std::to_string(Config::GET_MOVIE_COIN) + "コインもらえるよ。");
    EXPECT_EQ(said.find("たりない"), std::string::npos) << "the bubble has said it";
    const wq::UILayer& counter = wq::Title::instance()->ui();
    EXPECT_TRUE(counter.visible()) << "the coin counter stays in view under the offer";
    EXPECT_EQ(counter.num().number(), 299);
    shot("reward_offer");
}

// A share on this computer saves the picture and the text: a notice says so and goes by itself.
TEST_F(Reveal, SharingACardSaysItWasSavedAndTheNoticeGoesByItself) {
    auto& service = game->runtime.services().setShare(
        std::make_unique<rt::DesktopShareService>(folder.path + "/shared", game->runtime.clock(), nullptr));
    pullFor({false, 34});
    auto card = top<wq::LibraryDetailScene>();
    ASSERT_NE(card, nullptr);
    game->tap(SHARE_X, SHARE_Y);
    ASSERT_TRUE(std::filesystem::exists(service.lastPicture()));
    ASSERT_TRUE(card->shareNotice().visible());
    EXPECT_EQ(card->shareNoticeText().text(), wq::LibraryDetailScene::SHARE_SAVED);
    game->runFrames(10);
    shot("card_034_share_notice");
    game->runSeconds(wq::LibraryDetailScene::NOTICE_SECONDS + wq::LibraryDetailScene::NOTICE_FADE_SECONDS);
    EXPECT_FALSE(card->shareNotice().visible());
    EXPECT_EQ(top<wq::LibraryDetailScene>(), card);
}

}  // namespace
