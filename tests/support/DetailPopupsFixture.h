#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/Renderer.h"
#include "veskapplib/scene/GameScene.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/library/LibraryDetailScene.h"

namespace detailstest {

// The three popups registered over a plain base scene, as the game registers them at start-up,
// and opened through the scene manager. Frames run by hand.
class DetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_shared<vesk::GameScene>();
        card = std::make_shared<wq::LibraryDetailScene>();
        itemDetail = std::make_shared<wq::ItemDetailScene>();
        purchase = std::make_shared<wq::ItemPurchaseScene>();
        for (const std::shared_ptr<vesk::GameScene>& s :
             std::initializer_list<std::shared_ptr<vesk::GameScene>>{base, card, itemDetail, purchase})
            vesk::SceneManager::registerScene(s);
        vesk::SceneManager::start<vesk::GameScene>({}, false);
    }

    // Pushes the popup and runs the frame that delivers the push.
    template <class Scene>
    void open(const std::any& param) {
        vesk::SceneManager::start<Scene>(param);
        game.runFrames(1);
    }
    void openCard(int num, bool gacha) { open<wq::LibraryDetailScene>(wq::LibraryDetailScene::Param{num, gacha}); }
    void tapAndRun(double x, double y) {
        game.tap(x, y);
        game.runFrames(1);
    }
    std::shared_ptr<vesk::GameScene> top() const { return vesk::SceneManager::currentScene(); }

    // The stage as the player sees it, written to the test output folder.
    std::shared_ptr<rt::BitmapData> screenshot(const std::string& name) {
        auto image = rt::Renderer::snapshot(game.runtime.stage(), 480, 854, rt::Matrix{}, 0xFFFFFFFF);
        std::filesystem::create_directories(MUNYARI_TEST_OUTPUT_DIR);
        image->writePng(std::string(MUNYARI_TEST_OUTPUT_DIR) + "/" + name + ".png");
        return image;
    }

    testsupport::GameFixture game;
    std::shared_ptr<vesk::GameScene> base;
    std::shared_ptr<wq::LibraryDetailScene> card;
    std::shared_ptr<wq::ItemDetailScene> itemDetail;
    std::shared_ptr<wq::ItemPurchaseScene> purchase;
};

}  // namespace detailstest
