/*
 * Plays whole advert sessions on the house service, from loading and showing to the tap on the
 * close button, and compares the bus events with what the player did. Tests start an advert
 * through the manager, let time pass with runFor and close it with tapClose. The events arrive
 * while frames run, so a check made right after a request still sees the old state.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/platform/Log.h"
#include "runtime/services/desktop/HouseAdService.h"
#include "veskapplib/ad/AdEventType.h"
#include "veskapplib/ad/BaseAdManager.h"
#include "vesktoolbox/events/EventManager.h"

using namespace vesk;
using Lines = std::vector<std::string>;

namespace {

// The game's advert manager over the desktop's house adverts, on a manual clock: what the
// player sees and what reaches the bus.
class HouseAdFlow : public ::testing::Test {
protected:
    HouseAdFlow() : runtime(platform, 480, 854, 30) {
        runtime.setLibrary(rt::Library::loadFromText(R"({"include": ["symbols/ads.json"]})", MUNYARI_ASSET_DIR, "flow.json"));
        rt::HouseAdService::Settings s;
        // With no chance of failure every load succeeds, which keeps the expected event lists
        // repeatable.
        s.failureChance = 0;
        house = &runtime.services().setAds(std::make_unique<rt::HouseAdService>(runtime, s));
        rt::Log::toSink([](const std::string&) {});
        for (const char* name : {AdEventType::REWARD_CACHED, AdEventType::REWARD_COMPLETED, AdEventType::REWARD_CLOSE,
                                 AdEventType::INTERSTITIAL_AD_CLOSED, AdEventType::INST_RECEIVE_SUCCESS}) {
            listeners.emplace_back(name, rt::Listener([this, name](rt::Event&) { events.push_back(name); }));
            EventManager::instance().addEventListener(name, listeners.back().second);
        }
        // Comes after the service and the listeners, since construction already initialises the
        // service it finds.
        manager = std::make_unique<BaseAdManager>("banner", "inst", "publisher");
    }
    ~HouseAdFlow() override {
        for (auto& [name, l] : listeners) EventManager::instance().removeEventListener(name, l);
        rt::Log::toSink(nullptr);
    }
    void runFor(double ms) {
        // The small slack absorbs rounding in the summed frame times, so 1200 ms at 30 frames a
        // second stays 36 frames and does not become 37.
        const double end = runtime.clock().nowMs() + ms - 1e-6;
        while (runtime.clock().nowMs() < end) {
            platform.waitForNextFrame(30, -1);
            runtime.runFrame();
        }
    }
    // Hits the close button near the top right of the 480 by 854 stage. The loop in runFor steps
    // before it checks again, so 1 ms still runs one whole frame, enough to handle the queued
    // input.
    void tapClose() {
        platform.injectInput({rt::InputEvent::Kind::PointerPress, {432, 48}});
        platform.injectInput({rt::InputEvent::Kind::PointerRelease, {432, 48}});
        runFor(1);
    }
    // Watches a loaded video for `ms`, then closes it.
    void watch(double ms) {
        // A failure here leaves only watch(), not the test that called it.
        ASSERT_TRUE(manager->rewardAds()->isRewardAvailable());
        manager->rewardAds()->showReward();
        runFor(ms);
        tapClose();
    }
    int count(const char* name) const { return int(std::count(events.begin(), events.end(), std::string(name))); }

    // The order matters: the runtime is built on the platform, and the manager, declared after
    // both, is destroyed before them.
    rt::HeadlessPlatform platform;
    rt::Runtime runtime;
    // Owned by the runtime's services.
    rt::HouseAdService* house = nullptr;
    std::unique_ptr<BaseAdManager> manager;
    Lines events;
    std::vector<std::pair<std::string, rt::Listener>> listeners;
};

}  // namespace

TEST_F(HouseAdFlow, TwoVideosWatchedToTheEndCompleteTwiceAndOneClosedEarlyNotAtAll) {
    manager->rewardAds()->fetchReward();
    EXPECT_FALSE(manager->rewardAds()->isRewardAvailable()) << "loading takes a moment";
    runFor(1200);
    EXPECT_EQ(events, Lines{"REWARD_CACHED"});

    watch(5000);
    runFor(1200);  // the next video loads by itself
    watch(6000);
    EXPECT_EQ(count(AdEventType::REWARD_COMPLETED), 2);

    runFor(1200);
    events.clear();
    // Even with the extra frame for the tap this stays below the 5000 ms that earned a reward
    // above.
    watch(4900);
    EXPECT_EQ(events, Lines{"REWARD_CLOSE"}) << "closed before the end: no reward";
}

TEST_F(HouseAdFlow, AnInterstitialShownAndCachedAtOnceLeavesTheNextOneReady) {
    manager->startBanner();
    manager->cacheInterstitial();
    runFor(1200);
    EXPECT_EQ(events, Lines{"inst_receive_success"});
    ASSERT_NE(house->banner(), nullptr);
    EXPECT_EQ(house->banner()->y(), 854 - 60);

    manager->showInterstitial();
    // The next one loads while the first is still on screen, so its success event comes before the
    // closing event.
    manager->cacheInterstitial();
    EXPECT_NE(house->fullScreen(), nullptr);
    runFor(1200);
    tapClose();
    EXPECT_EQ(events, (Lines{"inst_receive_success", "inst_receive_success", "interstitial_ad_closed"}));
    EXPECT_EQ(house->fullScreen(), nullptr);
    EXPECT_TRUE(manager->isInterstitialReady());
}
