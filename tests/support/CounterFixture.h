#pragma once

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "LaunchFixture.h"

#include "runtime/platform/Random.h"
#include "wq/gacha/Title.h"

namespace testsupport {

// A later launch at the counter, the launch story closed, with the seed the test chose.
class LaterLaunchAtTheCounter : public ::testing::Test {
protected:
    explicit LaterLaunchAtTheCounter(uint64_t seed) : seed_(seed) {}

    void SetUp() override {
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        launch();
    }
    void launch() {
        rt::Random::seed(seed_);
        game = std::make_unique<Launch>(folder.path);
        game->runFrames(1);
        game->closeTopPopup();
        ASSERT_TRUE(game->onTop<wq::Title>());
    }
    // Left and launched again: what the scenes show is built afresh from the saved record.
    void relaunch() {
        game->goToBackground();
        game.reset();
        launch();
    }

    DataFolder folder;
    std::unique_ptr<Launch> game;

private:
    uint64_t seed_;
};

}  // namespace testsupport
