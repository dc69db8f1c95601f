// The shopkeeper at the counter, on the real start-up: her tap lines through the paged table in
// front of her, her mouth while her story lines type, and her vanishing for good after the
// completion story. Pictures of each go to the test output folder (shopkeeper/) to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "../../support/LaunchFixture.h"
#include "Config.h"
#include "IntroTextData.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Random.h"
#include "runtime/render/Renderer.h"
#include "veskapplib/scene/PopupScene.h"
#include "wq/data/EventFlagManager.h"
#include "wq/gacha/Title.h"
#include "wq/game/Baba.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/DataManager.h"
#include "wq/game/MouthAnimation.h"
#include "wq/scroll/ScrollTable.h"
#include "wq/story/ChoicesWindow.h"
#include "wq/story/IntroScene.h"

using testsupport::DataFolder;
using testsupport::Launch;

namespace {

constexpr double MACHINE_X = 165, MACHINE_Y = 450;

rt::Point middle(const rt::DisplayObject& o) {
    const rt::Rect b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

std::shared_ptr<wq::IntroScene> story() {
    return std::dynamic_pointer_cast<wq::IntroScene>(vesk::SceneManager::currentScene());
}

// A later launch at the counter, the opening story told before.
class Shopkeeper : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Random::seed(3);
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        rt::Random::seed(3);
        game = std::make_unique<Launch>(folder.path);
        game->runFrames(1);
        ASSERT_NE(story(), nullptr) << "a launch story over the counter";
    }
    void closeTopPopup() { game->closeTopPopup(); }
    static wq::Baba& baba() { return *wq::Baba::instance(); }
    static wq::BabaMessage& bubble() { return *wq::BabaMessage::instance(); }
    static wq::ScrollTable& table() {
        auto gacha = std::dynamic_pointer_cast<rt::Container>(wq::Title::instance()->getChildByName("gacha"));
        return *std::dynamic_pointer_cast<wq::ScrollTable>(gacha->getChildByName("container"));
    }

    void press(rt::Point p) { game->platform.injectInput({rt::InputEvent::Kind::PointerPress, p}); }
    void move(rt::Point p) { game->platform.injectInput({rt::InputEvent::Kind::PointerMove, p}); }
    void release(rt::Point p) { game->platform.injectInput({rt::InputEvent::Kind::PointerRelease, p}); }
    // A swipe of `steps` moves of `stepX` units, one per frame, released after the last.
    void swipe(rt::Point from, double stepX, int steps) {
        press(from);
        game->runFrames(1);
        for (int i = 1; i <= steps; ++i) {
            move({from.x + stepX * i, from.y});
            game->runFrames(1);
        }
        release({from.x + stepX * steps, from.y});
        game->runFrames(1);
    }

    // The stage, or a part of it enlarged `zoom` times, written to shopkeeper/NAME.png.
    void shot(const std::string& name, rt::Rect part = {0, 0, 480, 854}, double zoom = 1) {
        const std::string dir = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/shopkeeper";
        std::filesystem::create_directories(dir);
        const rt::Matrix view = rt::Matrix::scaling(zoom, zoom) * rt::Matrix::translation(-part.x, -part.y);
        rt::Renderer::snapshot(game->runtime.stage(), static_cast<int>(part.width * zoom),
                               static_cast<int>(part.height * zoom), view, 0xFF000000 | Launch::library()->stageColor())
            ->writePng(dir + "/" + name + ".png");
    }
    uint32_t pixel(rt::Point p) {
        return rt::Renderer::snapshot(game->runtime.stage(), 480, 854, rt::Matrix{},
                                      0xFF000000 | Launch::library()->stageColor())
            ->getPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    DataFolder folder;
    std::unique_ptr<Launch> game;
};

bool isHerLine(const std::string& text) {
    return std::find(Config::MES_RANDOM.begin(), Config::MES_RANDOM.end(), text) != Config::MES_RANDOM.end();
}

}  // namespace

TEST_F(Shopkeeper, ATapOnHerShowsOneOfHerLinesAndTheTableStillPages) {
    closeTopPopup();
    ASSERT_EQ(table().table().size(), 2u) << "a shop page on a fresh save";
    const rt::Point face = middle(baba().face());
    const rt::Point body{face.x, face.y + 130};
    const auto touchArea = table().getChildByName("hit");
    for (rt::Point p : {face, body})
        ASSERT_EQ(game->runtime.stage().hitTarget(p), touchArea.get())
            << "the table's touch area lies in front of her at (" << p.x << ", " << p.y << ")";

    game->tap(face.x, face.y);
    EXPECT_TRUE(bubble().visible());
    EXPECT_TRUE(isHerLine(bubble().txt().text())) << bubble().txt().text();
    EXPECT_EQ(baba().mouth().currentFrame(), wq::Baba::MOUTH_TALK);
    game->runSeconds(0.6);
    shot("tap_line");
    EXPECT_EQ(table().getPageNum(), 0) << "a tap is no drag";
    game->runSeconds(2);
    ASSERT_FALSE(bubble().visible());

    // A flick that begins on her pages the table, and the lifted finger is no tap on her.
    swipe(body, -40, 3);
    game->runSeconds(1);
    EXPECT_EQ(table().getPageNum(), 1) << "flicked left onto the shop page";
    EXPECT_FALSE(bubble().visible()) << "the flick made her say nothing";
    shot("flicked_to_shop_page");

    // On the shop page she still answers a tap.
    game->tap(face.x, face.y);
    EXPECT_TRUE(isHerLine(bubble().txt().text()));
    game->runSeconds(2.5);

    // A drag that comes back to where it began and rests there is a drag too: it springs
    // back and says nothing.
    press(body);
    game->runFrames(1);
    for (double dx : {-30, -60, -90, -60, -30, 0}) {
        move({body.x + dx, body.y});
        game->runFrames(2);
    }
    game->runFrames(4);
    release(body);
    game->runSeconds(1);
    EXPECT_EQ(table().getPageNum(), 1);
    EXPECT_FALSE(bubble().visible());

    swipe({120, body.y}, 40, 3);
    game->runSeconds(1);
    EXPECT_EQ(table().getPageNum(), 0) << "flicked right back to the machine";
    game->tap(MACHINE_X, MACHINE_Y);
    EXPECT_EQ(wq::DataManager::currentCoin(), 1000 - Config::MINUS_COIN) << "the machine still takes its taps";
}

// Every line of the launch story types out by itself: her mouth moves on each frame of her
// lines' typing, however long, and is closed when the line is complete.
TEST_F(Shopkeeper, HerMouthMovesForTheWholeTypingOfEachOfHerLines) {
    ASSERT_TRUE(game->runUntil([] { return story()->mode() == wq::IntroScene::MODE_MES; }, 2));
    int longest = 0;
    bool shotMidLine = false;
    for (int guard = 0; guard < 3000 && story(); ++guard) {
        auto s = story();
        if (s->mode() == wq::IntroScene::MODE_SELECT) {
            game->tapOn(s->choices().btn2());
            continue;
        }
        if (s->mode() != wq::IntroScene::MODE_MES) {
            game->runFrames(1);
            continue;
        }
        const auto line = IntroTextData::getData(s->scenarioType(), s->serif() - 1, s->selectMode());
        ASSERT_TRUE(line.mes);
        int typed = 0, lastPaku = 0;
        while (s->isTyping()) {
            if (line.talk) {
                ASSERT_EQ(baba().mouth().currentFrame(), wq::Baba::MOUTH_TALK)
                    << "line " << s->serif() - 1 << ", " << typed << " frames into its typing";
                auto paku = baba().mouth().child<wq::MouthAnimation>(wq::Baba::PAKU);
                ASSERT_TRUE(paku);
                EXPECT_NE(paku->currentFrame(), lastPaku) << "the mouth moves on every frame";
                lastPaku = paku->currentFrame();
                if (!shotMidLine && typed == 40) {
                    shot("mouth_mid_line_stage");
                    shot("mouth_mid_line_face", baba().face().getBounds(nullptr), 3);
                    shotMidLine = true;
                }
            }
            game->runFrames(1);
            ++typed;
        }
        if (line.talk) {
            longest = std::max(longest, typed);
            EXPECT_EQ(baba().mouth().currentFrame(), wq::Baba::MOUTH_CLOSED) << "line " << s->serif() - 1 << " complete";
            if (typed == longest) shot("mouth_line_complete_face", baba().face().getBounds(nullptr), 3);
        }
        game->tap(240, 300);
    }
    EXPECT_FALSE(story()) << "the story came to its end";
    EXPECT_GT(longest, 2 * wq::MouthAnimation::LAST_FRAME) << "a line typed for longer than two rounds of the mouth";
    EXPECT_TRUE(shotMidLine);
}

TEST_F(Shopkeeper, AfterTheCompletionStorySheStaysInvisibleThroughFivePulls) {
    closeTopPopup();
    for (int n = 1; n <= Config::NETA_NUM; ++n) wq::DataManager::getNeta(n);
    Launch::setCoins(6 * Config::MINUS_COIN);
    game->tap(MACHINE_X, MACHINE_Y);
    ASSERT_TRUE(game->runUntil([] { return vesk::SceneManager::stack().size() == 2; }, 5));
    closeTopPopup();
    ASSERT_NE(story(), nullptr);
    ASSERT_EQ(story()->scenarioType(), IntroTextData::COMPLETE_NUM);

    // Each line: a tap completes it, the next moves on.
    bool shotFading = false;
    for (int i = 0; i < 100 && story(); ++i) {
        if (!shotFading && baba().deathFlag() && baba().alpha() < 1) {
            shot("completion_story_fading");
            shotFading = true;
        }
        game->tap(240, 300);
        game->runFrames(15);
    }
    ASSERT_FALSE(story());
    ASSERT_TRUE(baba().deathFlag());
    ASSERT_TRUE(wq::EventFlagManager::getFlag(wq::EventFlagManager::COMPLETE));
    game->runSeconds(6);
    ASSERT_DOUBLE_EQ(baba().alpha(), 0);

    for (int pull = 1; pull <= 5; ++pull) {
        game->tap(MACHINE_X, MACHINE_Y);
        ASSERT_EQ(wq::DataManager::currentCoin(), (5 - pull) * Config::MINUS_COIN) << "pull " << pull << " began";
        // Half way through the zoom and zoomed in: where her face is, nothing white is drawn.
        std::set<int> looked;
        for (int frame = 0; frame < 150 && vesk::SceneManager::stack().size() < 2; ++frame) {
            game->runFrames(1);
            const int zoom = wq::Title::instance()->currentFrame();
            ASSERT_EQ(baba().alpha(), 0) << "pull " << pull << ", frame " << frame << ", zoom frame " << zoom;
            if ((zoom == 8 || zoom == wq::Title::ZOOMED_FRAME) && looked.insert(zoom).second) {
                EXPECT_NE(pixel(middle(baba().face())), 0xFFFFFFFFu) << "pull " << pull << ", zoom frame " << zoom;
                if (pull == 1 || pull == 5) shot("pull_" + std::to_string(pull) + "_zoom_frame_" + std::to_string(zoom));
            }
        }
        EXPECT_EQ(looked.size(), 2u) << "pull " << pull << " zoomed in";
        ASSERT_EQ(vesk::SceneManager::stack().size(), 2u) << "pull " << pull << " shows its prize";
        closeTopPopup();
        ASSERT_TRUE(game->onTop<wq::Title>());
        EXPECT_EQ(baba().alpha(), 0) << "after pull " << pull;
    }
    shot("counter_after_five_pulls");

    game->tapOn(baba().face());
    EXPECT_FALSE(bubble().visible()) << "gone, she says nothing";
}
