// The window draws each frame as its changes only, on the pixels of the frame before. Over a
// first game (the opening story, pulls with their popups, the walk with people helped) every
// such frame must equal the same frame drawn whole: a change the renderer missed would leave
// stale pixels on the screen until something else redraws them.

#include <gtest/gtest.h>

#include <string>

#include "../../support/LaunchFixture.h"
#include "Config.h"
#include "runtime/display/Container.h"
#include "runtime/platform/Random.h"
#include "runtime/render/WindowCanvas.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/sampo/People.h"
#include "wq/sampo/SampoScene.h"
#include "wq/story/IntroScene.h"

using testsupport::DataFolder;
using testsupport::Launch;

namespace {

constexpr double MACHINE_X = 165, MACHINE_Y = 450;

template <class T>
std::shared_ptr<T> top() {
    return std::dynamic_pointer_cast<T>(vesk::SceneManager::currentScene());
}

// The counter alone, its machine still, and the blind of a closed popup gone.
bool atRest() {
    return vesk::SceneManager::stack().size() == 1 && top<wq::Title>() &&
           wq::Title::instance()->currentFrame() == wq::Title::REST_FRAME &&
           vesk::SceneManager::sprite()->numChildren() == 1;
}

struct WindowSize {
    int width, height;
};

class RedrawnChanges : public ::testing::TestWithParam<WindowSize> {
protected:
    // Every frame of `game` drawn as the window draws it, and checked against the whole frame.
    void watch(Launch& game) {
        game.afterEachFrame = [this, &game] {
            ++frames;
            const rt::Redrawn redrawn = canvas.draw(game.runtime.stage(), GetParam().width, GetParam().height);
            if (redrawn.extent == rt::Redrawn::Extent::Whole) ++wholeFrames;
            if (redrawn.extent != rt::Redrawn::Extent::Part) return;
            ++partFrames;
            if (const auto at = canvas.differsFromWhole(game.runtime.stage()); at && mismatches++ < 3)
                ADD_FAILURE() << "frame " << frames << " drawn as changes (" << redrawn.regionText()
                              << ") differs from the whole frame at pixel " << at->first << "," << at->second;
        };
    }

    void tellStory(Launch& game) {
        for (int i = 0; top<wq::IntroScene>() && i < 300; ++i) {
            game.tap(240, 300);
            game.runSeconds(0.5);
        }
        ASSERT_TRUE(game.runUntil(atRest, 5)) << "the story ends at the counter";
    }

    void pull(Launch& game) {
        if (wq::DataManager::currentCoin() < Config::MINUS_COIN) wq::DataManager::plusCoin(10 * Config::MINUS_COIN);
        game.tap(MACHINE_X, MACHINE_Y);
        ASSERT_TRUE(game.runUntil([] { return vesk::SceneManager::stack().size() == 2; }, 10)) << "a prize popup";
        game.runSeconds(1.5);
        if (auto card = top<wq::LibraryDetailScene>())
            game.tapOn(card->hit());
        else
            game.tap(240, 20);
        ASSERT_TRUE(game.runUntil([] { return !top<wq::LibraryDetailScene>() && !top<wq::ItemDetailScene>(); }, 3));
        if (top<wq::IntroScene>()) tellStory(game);
        game.runUntil(atRest, 5);
        game.closeTopPopup();
    }

    DataFolder folder;
    rt::WindowCanvas canvas{480, 854, Launch::library()->stageColor()};
    long frames = 0, partFrames = 0, wholeFrames = 0;
    int mismatches = 0;
};

TEST_P(RedrawnChanges, EveryFrameOfAFirstGameEqualsTheWholeFrame) {
    rt::Random::seed(3);
    Launch game(folder.path);
    watch(game);
    game.runSeconds(1.2);
    tellStory(game);
    game.runSeconds(1);
    for (int i = 0; i < 3; ++i) pull(game);
    game.runSeconds(2);

    game.tapOn(wq::Title::instance()->ui().sampoBtn());
    ASSERT_TRUE(game.runUntil([] { return top<wq::SampoScene>() != nullptr; }, 5));
    auto& layer = wq::SampoScene::instance()->peopleLayer();
    ASSERT_TRUE(game.runUntil([&] { return layer.numChildren() >= 3; }, 20)) << "people gather on the walk";
    for (int i = 0; i < 2 && layer.numChildren() > 0; ++i) {
        auto person = std::dynamic_pointer_cast<wq::People>(layer.getChildAt(layer.numChildren() - 1));
        ASSERT_TRUE(person);
        game.tapOn(*person);
        game.runSeconds(2.5);
        game.closeTopPopup();
    }
    game.tapOn(wq::SampoScene::instance()->backBtn());
    ASSERT_TRUE(game.runUntil(atRest, 5));
    game.runSeconds(1);

    // Most drawn frames were drawn as changes: the check above was not made on whole frames only.
    EXPECT_GT(partFrames, wholeFrames) << partFrames << " drawn as changes, " << wholeFrames << " whole, of " << frames;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, RedrawnChanges,
                         ::testing::Values(WindowSize{480, 854}, WindowSize{700, 1000}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
