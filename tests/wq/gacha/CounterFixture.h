#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "../../support/GameFixture.h"
#include "runtime/platform/Random.h"
#include "veskapplib/scene/GameScene.h"
#include "veskapplib/scene/PopupScene.h"
#include "veskapplib/scene/SceneEvent.h"
#include "veskapplib/scene/SceneManager.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/gacha/GachaBall.h"
#include "wq/gacha/GachaDirection.h"
#include "wq/gacha/GachaMachine.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/reward/GetCoinScene.h"
#include "wq/reward/RewardScene.h"
#include "wq/scroll/ScrollTable.h"
#include "wq/story/IntroScene.h"

namespace countertest {

// Where the machine's globe lies on the stage at rest.
constexpr double kMachineX = 165, kMachineY = 420;

// The counter started as the game starts it, over the real asset library, with every popup
// it opens registered. Records every popup pushed (class and start parameter) as the scene
// manager carries it out.
class CounterTest : public ::testing::Test, public testsupport::GameFixture {
protected:
    struct Push {
        std::type_index cls;
        std::any param;
        bool blur;
    };

    CounterTest() {
        title = std::make_shared<wq::Title>();
        vesk::SceneManager::registerScene(title);
        vesk::SceneManager::registerScene(std::make_shared<wq::LibraryDetailScene>());
        vesk::SceneManager::registerScene(std::make_shared<wq::ItemDetailScene>());
        vesk::SceneManager::registerScene(std::make_shared<wq::ItemPurchaseScene>());
        vesk::SceneManager::registerScene(std::make_shared<wq::IntroScene>());
        vesk::SceneManager::registerScene(std::make_shared<wq::RewardScene>());
        vesk::SceneManager::registerScene(std::make_shared<wq::GetCoinScene>());
        vesk::EventManager::instance().addEventListener(vesk::SceneEvent::PUSH, onPush);
        vesk::SceneManager::start<wq::Title>();
        runFrames(1);
    }
    ~CounterTest() override { vesk::EventManager::instance().removeEventListener(vesk::SceneEvent::PUSH, onPush); }

    wq::GachaMachine& machine() { return *wq::GachaMachine::instance(); }
    std::shared_ptr<vesk::GameScene> current() { return vesk::SceneManager::currentScene(); }
    template <class T>
    bool currentIs() {
        return std::dynamic_pointer_cast<T>(current()) != nullptr;
    }
    void tapMachine() {
        tap(kMachineX, kMachineY);
        runFrames(1);
    }
    // The flash's cover on the layer above the scenes, or null.
    rt::DisplayObject* flashCover() { return root->onTheSceneLayer().getChildAt(0).get(); }

    // Seeds the random engine so that `draws`, run from the seed, holds: the game's next draws
    // then come out as `draws` saw them.
    static void steer(const std::function<bool()>& draws) {
        for (uint64_t seed = 1;; ++seed) {
            rt::Random::seed(seed);
            if (draws()) {
                rt::Random::seed(seed);
                return;
            }
        }
    }

    // Taps the machine and runs the pull up to the white flash over the opened capsule.
    void pullToTheFlash() {
        tapMachine();
        ASSERT_TRUE(runUntil([&] { return flashCover() != nullptr; })) << "no flash over the opened capsule";
    }

    // Closes the popup on top once the flash over it has gone, as a player would, and waits
    // until its blind has faded (0.5 s): until then the cover and the blind take every tap.
    void closePopup() {
        ASSERT_TRUE(runUntil([&] { return flashCover() == nullptr; }));
        auto popup = std::dynamic_pointer_cast<vesk::PopupScene>(current());
        ASSERT_NE(popup, nullptr);
        popup->pop();
        runFrames(20);
    }

    std::shared_ptr<wq::Title> title;
    std::vector<Push> pushes;
    rt::Listener onPush{[this](rt::Event& e) {
        auto& scene = static_cast<vesk::SceneEvent&>(e);
        const vesk::GameScene& pushed = *scene.scene;
        pushes.push_back({typeid(pushed), scene.param, scene.blur});
    }};
};

}  // namespace countertest
