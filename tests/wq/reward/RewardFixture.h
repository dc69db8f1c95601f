#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/GameFixture.h"
#include "runtime/services/fake/FakeAdService.h"
#include "runtime/services/Services.h"
#include "veskapplib/ad/BaseAdManager.h"
#include "veskapplib/scene/GameScene.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/game/DataManager.h"
#include "wq/reward/GetCoinScene.h"
#include "wq/reward/RewardScene.h"

// The two reward popups registered over a plain base scene on the paper, with the advert
// manager the game makes (Config's identifiers) over the headless fake advert service, whose
// ready video and completions a test sets by hand.
class RewardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        base->addChild(testsupport::GameFixture::library()->create("Paper"));
        for (auto s : std::initializer_list<std::shared_ptr<vesk::GameScene>>{base, offer, payout})
            ASSERT_TRUE(vesk::SceneManager::registerScene(s));
        vesk::SceneManager::start<vesk::GameScene>();
        game.runFrames(1);
        coinsBefore = wq::DataManager::currentCoin();
        ads.clearCalls();
    }

    // Starts the popup as the game does (queued) and lets the next frame deliver it.
    template <class T>
    void open(const std::any& param = {}) {
        vesk::SceneManager::start<T>(param);
        game.runFrames(1);
    }
    void tapAt(double x, double y) {
        game.tap(x, y);
        game.runFrames(1);
    }
    std::shared_ptr<vesk::GameScene> current() const { return vesk::SceneManager::currentScene(); }
    size_t stackSize() const { return vesk::SceneManager::stack().size(); }

    // First, so it silences the trace of everything built after it.
    struct QuietTrace {
        QuietTrace() { rt::Log::toSink([](const std::string&) {}); }
        ~QuietTrace() { rt::Log::toSink(nullptr); }
    } quietTrace;
    testsupport::GameFixture game;
    rt::FakeAdService& ads = game.runtime.services().setAds(std::make_unique<rt::FakeAdService>());
    std::unique_ptr<vesk::BaseAdManager> adManager = std::make_unique<vesk::BaseAdManager>(
        std::string(Config::BANNER_UNIT_ID), std::string(Config::INTERSTITIAL_UNIT_ID),
        std::string(Config::REWARD_PUBLISHER_ID));
    std::shared_ptr<vesk::GameScene> base = std::make_shared<vesk::GameScene>();
    std::shared_ptr<wq::RewardScene> offer = std::make_shared<wq::RewardScene>();
    std::shared_ptr<wq::GetCoinScene> payout = std::make_shared<wq::GetCoinScene>();
    int coinsBefore = 0;
};
