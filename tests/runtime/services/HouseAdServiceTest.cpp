/*
 * Checks a desktop advert service that stands in for a real network: loads that take time, fail by
 * chance and retry, full-screen adverts that hold back the game's taps, a rewarded video and a
 * banner. Time passes only when a test steps its simulated world, so delays are checked to within
 * a frame. The usual path is to ask for a load, run the world for the loading delay, show the
 * advert, tap its close button, and compare the notices collected on the way with the list
 * expected. Chance comes from the program's shared random engine, which the fixture seeds so that
 * every run repeats.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../render/PixelProbe.h"
#include "ServiceWorld.h"
#include "runtime/display/Container.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Random.h"
#include "runtime/services/desktop/HouseAdService.h"

using namespace rt;
using rt::test::ServiceWorld;

namespace {

// The fixture passes these two delays to the service, and the tests step the world by the same
// constants, so a changed value moves both sides together. Comments that give figures assume 1200
// and 3000.
constexpr double kLoadMs = 1200;
constexpr double kRetryMs = 3000;

HouseAdService::Settings settings(double failureChance) {
    HouseAdService::Settings s;
    s.loadDelayMs = kLoadMs;
    s.videoSeconds = 5;
    s.failureChance = failureChance;
    s.retryDelayMs = kRetryMs;
    return s;
}

// The house service on a world, with every notice it sends written down as describe() says.
// The program's engine is seeded first, so the loads that find nothing are always the same.
struct HouseFixture {
    // The listener can be subscribed here because all members, even those declared further down,
    // are initialised before the constructor's body runs.
    explicit HouseFixture(double failureChance = 0, bool withArt = true)
        : world(withArt), ads(world.runtime, settings(failureChance)) {
        ads.subscribe(listener);
    }

    // The middle of the object's bounds, used directly as the point to tap.
    static Point centreOf(const DisplayObject& o) {
        const Rect r = o.getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Gives null when no full-screen advert is up, since the cast of a null pointer is null too.
    // tapClose() and countdown() use the result unchecked, so a test must have the right advert on
    // screen before it calls them.
    std::shared_ptr<DisplayObject> fullScreenPart(const std::string& name) const {
        auto full = std::dynamic_pointer_cast<Container>(ads.fullScreen());
        return full ? full->getChildByName(name) : nullptr;
    }
    void tapClose() { world.tap(centreOf(*fullScreenPart("closeBtn"))); }
    std::string countdown() const {
        auto waiting = std::dynamic_pointer_cast<Container>(fullScreenPart("waiting"));
        return std::dynamic_pointer_cast<TextField>(waiting->getChildByName("countdown"))->text();
    }
    // Brings a video onto the screen and then forgets the notices sent so far, so a test's
    // expected list starts with what happens during the video. It needs a failure chance of 0, or
    // there may be nothing to show.
    void showLoadedReward() {
        ads.loadReward();
        world.runFor(kLoadMs);
        ads.showReward();
        notices.clear();
    }

    // Members are built in the order they are declared, so this one must stay above world and ads:
    // its constructor seeds the engine before either of them exists.
    struct Seeded {
        Seeded() { Random::seed(7); }
    } seeded;
    ServiceWorld world;
    HouseAdService ads;
    std::vector<std::string> notices;
    // The lambda writes through this, so the fixture has to stay at the address where it was
    // built.
    std::shared_ptr<const AdService::NoticeListener> listener =
        std::make_shared<const AdService::NoticeListener>([this](const AdNotice& n) { notices.push_back(describe(n)); });
};

// A game root that counts the taps reaching it, added to the stage after the adverts' overlay,
// as the program adds its root after the services.
struct GameUnderneath {
    // The cover is as large as the stage, 480 x 854, so a tap at any point has something of the
    // game's to hit. The listener sits on the root, which hears the click that lands on its child.
    explicit GameUnderneath(Stage& stage) {
        auto cover = std::make_shared<Shape>();
        cover->fillRect({0, 0, 480, 854}, 0xFFFFFF, 0);
        root->addChild(cover);
        root->addEventListener(PointerEvent::CLICK, counter);
        stage.addChild(root);
    }
    std::shared_ptr<Container> root = std::make_shared<Container>();
    int taps = 0;
    Listener counter{[this](Event&) { ++taps; }};
};

using Notices = std::vector<std::string>;

}  // namespace

TEST(HouseAdService, AnAdvertArrivesOnlyOnceTheLoadingDelayHasPassed) {
    HouseFixture f;
    f.ads.loadInterstitial("unit");
    // A frame lasts 1000/30 ms, so 35 frames stop one short of the delay and the 36th lands
    // exactly on 1200 ms.
    f.world.runFrames(35);  // 1166.7 ms
    EXPECT_FALSE(f.ads.isInterstitialReady());
    EXPECT_TRUE(f.notices.empty());
    f.world.runFrames(1);  // 1200 ms
    EXPECT_TRUE(f.ads.isInterstitialReady());
    EXPECT_EQ(f.notices, Notices{"interstitial loaded"});
}

TEST(HouseAdService, LoadingAgainWhileOneLoadsOrWaitsChangesNothing) {
    HouseFixture f;
    f.ads.loadReward();
    f.world.runFor(600);
    f.ads.loadReward();  // the count goes on from the first call
    // 600 + 600 ms reach the delay counted from the first call. Had the second call started the
    // count afresh, only half of it would have passed here.
    f.world.runFor(600);
    EXPECT_TRUE(f.ads.isRewardReady());
    f.ads.loadReward();  // one already waits
    // Time enough for three more loads, so an extra one started by either repeated call would show
    // up as a second notice.
    f.world.runFor(3 * kLoadMs);
    EXPECT_EQ(f.notices, Notices{"reward loaded"});
}

TEST(HouseAdService, AFailedLoadIsReportedAndLeavesNothingToShow) {
    // triesAfterAPause is the total number of notices at the end, the first failure included: 2
    // means the load was tried again, 1 that it was given up.
    struct Case { double failureChance; bool withArt; std::string why; size_t triesAfterAPause; };
    const Case cases[] = {
        {1, true, "no advert to show", 2},
        // Missing art never arrives: trying again would only fail again.
        {0, false, "the asset library has no 'HouseAdInterstitial'", 1},
    };
    for (const auto& c : cases) {
        HouseFixture f(c.failureChance, c.withArt);
        f.ads.loadInterstitial("");
        f.world.runFor(kLoadMs);
        EXPECT_EQ(f.notices, Notices{"interstitial failed to load (" + c.why + ")"});
        EXPECT_FALSE(f.ads.isInterstitialReady());
        // With nothing loaded this must neither open an advert nor send a notice; a notice would
        // also upset the count checked at the end.
        f.ads.showInterstitial();
        EXPECT_EQ(f.ads.fullScreen(), nullptr) << c.why;
        // The second try ends 1200 + 3000 + 1200 = 5400 ms after the start, which is just where
        // this run stops.
        f.world.runFor(kRetryMs + kLoadMs);
        EXPECT_EQ(f.notices.size(), c.triesAfterAPause) << c.why;
    }
}

// Without it, a player short of coins whose video failed to load would wait for ever for the offer.
TEST(HouseAdService, ALoadThatFoundNothingIsTriedAgainAfterAPauseUntilOneArrives) {
    // The three formats are asked for and checked through different calls but must retry alike, so
    // each case carries its own way to load and its own test for arrival.
    struct Case {
        const char* format;
        std::function<void(HouseAdService&)> load;
        std::function<bool(const HouseAdService&)> arrived;
    };
    const Case cases[] = {
        {"reward", [](HouseAdService& a) { a.loadReward(); },
         [](const HouseAdService& a) { return a.isRewardReady(); }},
        {"interstitial", [](HouseAdService& a) { a.loadInterstitial(""); },
         [](const HouseAdService& a) { return a.isInterstitialReady(); }},
        {"banner",
         [](HouseAdService& a) {
             a.showBanner({AdService::SMART_BANNER, AdService::ALIGN_CENTER, AdService::ALIGN_BOTTOM});
         },
         [](const HouseAdService& a) { return a.banner() != nullptr; }},
    };
    for (const auto& c : cases) {
        const std::string failed = std::string(c.format) + " failed to load (no advert to show)";
        HouseFixture f(1);
        c.load(f.ads);
        f.world.runFor(kLoadMs);
        EXPECT_EQ(f.notices, Notices{failed}) << c.format;
        // From one failure to the next takes 3000 + 1200 = 4200 ms. Stopping 40 ms early, a little
        // more than one frame, shows that the second failure does not come too soon; the 40 ms
        // after it bring it.
        f.world.runFor(kRetryMs + kLoadMs - 40);
        EXPECT_EQ(f.notices.size(), 1u) << c.format << ": first the pause, then the load's own time";
        f.world.runFor(40);
        EXPECT_EQ(f.notices, (Notices{failed, failed})) << c.format << ": tried again by itself, and again after that";

        // The second failure has just come, so the new chance applies to the third try, which must
        // succeed without another call to load.
        f.ads.setFailureChance(0);
        f.world.runFor(kRetryMs + kLoadMs);
        EXPECT_EQ(f.notices.back(), std::string(c.format) + " loaded");
        EXPECT_TRUE(c.arrived(f.ads)) << c.format;
        f.world.runFor(3 * (kRetryMs + kLoadMs));
        EXPECT_EQ(f.notices.size(), 3u) << c.format << ": once one arrived, the tries stop";
    }
}

TEST(HouseAdService, ALoadAskedForDuringThePauseStartsAtOnceInsteadOfTheRetry) {
    HouseFixture f(1);
    f.ads.loadReward();
    // The load fails at 1200 ms and its retry would start at 4200. At 2200, with 2000 ms of the
    // pause left, the new request starts its own load, which arrives at 3400.
    f.world.runFor(kLoadMs + 1000);
    f.ads.setFailureChance(0);
    f.ads.loadReward();
    f.world.runFor(kLoadMs);
    EXPECT_TRUE(f.ads.isRewardReady());
    // Runs to 12400 ms, well past 5400, when a retry left in place would have finished its load.
    f.world.runFor(3 * kRetryMs);
    EXPECT_EQ(f.notices, (Notices{"reward failed to load (no advert to show)", "reward loaded"}))
        << "the retry that was waiting loads nothing more";
}

// A seeded run repeats: each load draws once from the program's engine, as the game's draws do.
TEST(HouseAdService, EachLoadDrawsOnceFromTheProgramsOneEngine) {
    HouseFixture f(0.5);
    Random::seed(11);
    std::vector<bool> expected;
    // Plays the service's part beforehand: a load fails when its draw is below the chance. The
    // draw taken after these twenty is kept to compare with the engine's state at the end.
    for (int i = 0; i < 20; ++i) expected.push_back(Random::uniform01() < 0.5);
    const double drawAfter = Random::uniform01();
    // Both outcomes must occur among the twenty, or a service that always failed or never did
    // could match the list.
    ASSERT_NE(std::count(expected.begin(), expected.end(), true), 0);
    ASSERT_NE(std::count(expected.begin(), expected.end(), false), 0);

    // Back to the same seed, so the service now meets the numbers that were drawn above.
    Random::seed(11);
    std::vector<bool> failed;
    for (int i = 0; i < 20; ++i) {
        f.ads.loadReward();
        f.world.runFor(kLoadMs);
        failed.push_back(!f.ads.isRewardReady());
        // A video that waits would make the next loadReward() do nothing and draw nothing, so it
        // is shown and closed first. After a failure no such step is needed: the next call
        // replaces the pending retry.
        if (f.ads.isRewardReady()) f.ads.showReward(), f.tapClose();
    }
    EXPECT_EQ(failed, expected);
    EXPECT_EQ(Random::uniform01(), drawAfter) << "no other draw on the way";
}

TEST(HouseAdService, SomeLoadsFailAtTheChanceGiven) {
    HouseFixture f(0.25);
    int failed = 0;
    // 200 loads at a chance of 0.25 should fail about 50 times, with a standard deviation near 6,
    // so the limits of 25 and 75 lie about four deviations away. The fixture's seed makes the
    // count the same on each run.
    for (int i = 0; i < 200; ++i) {
        // Leaves only this round's notice to compare, without those from showing and closing the
        // last video.
        f.notices.clear();
        f.ads.loadReward();
        f.world.runFor(kLoadMs);
        failed += f.notices == Notices{"reward failed to load (no advert to show)"};
        if (f.ads.isRewardReady()) f.ads.showReward(), f.tapClose();
    }
    EXPECT_GT(failed, 25);
    EXPECT_LT(failed, 75);
}

TEST(HouseAdService, TheInterstitialCoversTheGameUntilItsCloseButtonIsTapped) {
    HouseFixture f;
    // Added after the service has put its overlay on the stage, so the game starts out above the
    // adverts.
    GameUnderneath game(f.world.runtime.stage());
    f.ads.loadInterstitial("");
    f.world.runFor(kLoadMs);
    EXPECT_EQ(f.world.runtime.stage().getChildAt(f.world.runtime.stage().numChildren() - 1), f.ads.overlay())
        << "the overlay goes back on top of a root added after it";
    f.notices.clear();
    f.ads.showInterstitial();
    EXPECT_EQ(f.notices, Notices{"interstitial shown"});
    EXPECT_FALSE(f.ads.isInterstitialReady());
    // The first advert is still up, yet this call does not throw: with nothing waiting it returns
    // quietly. Only when a second one has loaded does showing it become an error.
    f.ads.showInterstitial();
    EXPECT_EQ(f.notices, Notices{"interstitial shown"}) << "nothing waits now: nothing happens";
    f.ads.loadInterstitial("");
    f.world.runFor(kLoadMs);
    EXPECT_THROW(f.ads.showInterstitial(), std::runtime_error) << "one full-screen advert at a time";

    f.world.tap({240, 500});
    EXPECT_EQ(game.taps, 0) << "the advert takes every tap";
    f.notices.clear();
    f.tapClose();
    EXPECT_EQ(f.notices, Notices{"interstitial closed"});
    EXPECT_EQ(f.ads.fullScreen(), nullptr);
    // The same point as before, so the only difference is that the advert has gone.
    f.world.tap({240, 500});
    EXPECT_EQ(game.taps, 1);
}

TEST(HouseAdService, TheRewardCompletesOnlyWhenWatchedToTheEnd) {
    // The video lasts 5 seconds. 4966 ms is about one frame short and earns nothing, while exactly
    // 5000 is enough. In each case the outcome is told before the close.
    struct Case { double closeAfterMs; Notices expected; };
    const Case cases[] = {
        {4000, {"reward incomplete", "reward closed"}},
        {4966, {"reward incomplete", "reward closed"}},
        {5000, {"reward completed", "reward closed"}},
        {9000, {"reward completed", "reward closed"}},
    };
    for (const auto& c : cases) {
        HouseFixture f;
        f.showLoadedReward();
        f.world.runFor(c.closeAfterMs);
        f.tapClose();
        EXPECT_EQ(f.notices, c.expected) << "closed after " << c.closeAfterMs << " ms";
    }
}

TEST(HouseAdService, TheVideoCountsDownThenSaysItIsDone) {
    HouseFixture f;
    f.showLoadedReward();
    EXPECT_EQ(f.countdown(), "5");
    EXPECT_FALSE(f.fullScreenPart("done")->visible());
    f.world.runFor(1000);
    // The text shows the whole seconds left: 5 at the start, 4 after 1000 ms, 1 after 4000. At
    // 5000 the waiting part gives way to the done part.
    EXPECT_EQ(f.countdown(), "4");
    f.world.runFor(3000);
    EXPECT_EQ(f.countdown(), "1");
    EXPECT_TRUE(f.notices.empty());
    f.world.runFor(1000);
    EXPECT_FALSE(f.fullScreenPart("waiting")->visible());
    EXPECT_TRUE(f.fullScreenPart("done")->visible());
    EXPECT_NE(f.ads.fullScreen(), nullptr) << "the player closes it";
    EXPECT_TRUE(f.notices.empty()) << "the completion waits for the close";
}

// What the game opens for a watched video must come up over the game, not under the video.
TEST(HouseAdService, TheCompletionComesAsTheVideoClosesOnceItHasLeftTheScreen) {
    HouseFixture f;
    f.showLoadedReward();
    f.world.runFor(5000);
    // Set inside the callback because after tapClose() the screen is clear in any case; what
    // counts is that it was already clear when the notice came. The overlay can be empty since no
    // banner was asked for.
    bool goneAtCompletion = false;
    auto watcher = std::make_shared<const AdService::NoticeListener>([&](const AdNotice& n) {
        if (n.kind == AdNoticeKind::Completed)
            goneAtCompletion = f.ads.fullScreen() == nullptr && f.ads.overlay()->numChildren() == 0;
    });
    f.ads.subscribe(watcher);
    f.tapClose();
    EXPECT_EQ(f.notices, (Notices{"reward completed", "reward closed"}));
    EXPECT_TRUE(goneAtCompletion);
}

TEST(HouseAdService, TheNextVideoLoadsByItselfAfterOneClosesWhenAskedTo) {
    for (bool autoLoad : {true, false}) {
        HouseFixture f;
        // The video below is closed as soon as it opens, so the next one must load even when the
        // last was not watched to its end.
        f.ads.startRewarded("publisher", autoLoad);
        f.showLoadedReward();
        f.tapClose();
        f.notices.clear();
        f.world.runFor(kLoadMs);
        EXPECT_EQ(f.ads.isRewardReady(), autoLoad);
        EXPECT_EQ(f.notices, autoLoad ? Notices{"reward loaded"} : Notices{});
    }
}

TEST(HouseAdService, AVideoThatCannotShowSaysSo) {
    HouseFixture f;
    // Unlike an interstitial, which does nothing or throws in the same situations, a video that
    // cannot show answers with a notice giving the reason.
    f.ads.showReward();
    EXPECT_EQ(f.notices, Notices{"reward failed to show (no video is loaded)"});
    EXPECT_EQ(f.ads.fullScreen(), nullptr);

    // Loads of different formats run side by side, so one delay is enough for both.
    f.ads.loadInterstitial("");
    f.ads.loadReward();
    f.world.runFor(kLoadMs);
    f.ads.showInterstitial();
    f.notices.clear();
    f.ads.showReward();
    EXPECT_EQ(f.notices, Notices{"reward failed to show (a full-screen advert is already up)"});
    EXPECT_TRUE(f.ads.isRewardReady()) << "the video still waits";
}

TEST(HouseAdService, TheBannerSitsWhereAskedOnceLoaded) {
    struct Case { BannerRequest request; Rect expected; };
    const double leaderboard = 480.0 / 728;  // the 728 x 90 box shrunk to the stage's width
    // The art is 60 units high and the shrunk box 90 * 480 / 728 = 59.34, so the art is scaled by
    // 0.989 to fit. That makes it 474.7 wide, centred at x = 2.64, with its top at 854 - 59.34 =
    // 794.66.
    const double leaderboardArt = std::min(1.0, 90 * leaderboard / 60);
    // The BANNER rows fit a box 50 high with art 40 high centred in it, 5 units from each edge. At
    // the bottom y is 854 - 50 + 5 = 809; at the top right, with offsets -4 and 2, x is 480 - 320
    // - 4 = 156 and y is 5 + 2 = 7.
    const Case cases[] = {
        {{AdService::SMART_BANNER, AdService::ALIGN_CENTER, AdService::ALIGN_BOTTOM}, {0, 794, 480, 60}},
        {{AdService::SMART_BANNER, AdService::ALIGN_CENTER, AdService::ALIGN_TOP}, {0, 0, 480, 60}},
        {{AdService::SMART_BANNER, AdService::ALIGN_LEFT, AdService::ALIGN_BOTTOM, 0, -10}, {0, 784, 480, 60}},
        {{AdService::BANNER, AdService::ALIGN_CENTER, AdService::ALIGN_BOTTOM}, {80, 809, 320, 40}},
        {{AdService::BANNER, AdService::ALIGN_RIGHT, AdService::ALIGN_TOP, -4, 2}, {156, 7, 320, 40}},
        {{AdService::IAB_LEADERBOARD, AdService::ALIGN_CENTER, AdService::ALIGN_BOTTOM},
         {(480 - 480 * leaderboardArt) / 2, 854 - 90 * leaderboard, 480 * leaderboardArt, 60 * leaderboardArt}},
    };
    for (const auto& c : cases) {
        HouseFixture f;
        f.ads.showBanner(c.request);
        f.world.runFor(kLoadMs - 40);
        EXPECT_EQ(f.ads.banner(), nullptr);
        f.world.runFor(40);
        ASSERT_NE(f.ads.banner(), nullptr);
        const auto& b = *f.ads.banner();
        const std::string what = c.request.size + " " + c.request.horizontalAlign + " " + c.request.verticalAlign;
        EXPECT_NEAR(b.x(), c.expected.x, 1e-9) << what;
        EXPECT_NEAR(b.y(), c.expected.y, 1e-9) << what;
        // The banner is scaled art, so its size on the stage is the art's own size times the
        // scale.
        EXPECT_NEAR(HouseAdService::BANNER_ART_WIDTH * b.scaleX(), c.expected.width, 1e-9) << what;
        EXPECT_NEAR(HouseAdService::BANNER_ART_HEIGHT * b.scaleY(), c.expected.height, 1e-9) << what;
        EXPECT_EQ(f.notices, Notices{"banner loaded"});
    }
}

TEST(HouseAdService, TheBannerHidesShowsAndMovesWithoutLoadingAgain) {
    HouseFixture f;
    // Showing, hiding or reloading needs a banner to have been asked for first. An unknown size or
    // alignment is refused, and centre is allowed across the stage but not up and down it.
    EXPECT_THROW(f.ads.setBannerVisible(true), std::runtime_error);
    EXPECT_THROW(f.ads.reloadBanner(), std::runtime_error);
    EXPECT_THROW(f.ads.showBanner({"HUGE", AdService::ALIGN_CENTER, AdService::ALIGN_BOTTOM}), std::invalid_argument);
    EXPECT_THROW(f.ads.showBanner({AdService::BANNER, "middle", AdService::ALIGN_BOTTOM}), std::invalid_argument);
    EXPECT_THROW(f.ads.showBanner({AdService::BANNER, AdService::ALIGN_CENTER, AdService::ALIGN_CENTER}),
                 std::invalid_argument);

    f.ads.showBanner({AdService::SMART_BANNER, AdService::ALIGN_CENTER, AdService::ALIGN_BOTTOM});
    // Already allowed while the banner is still loading; the choice is kept until it arrives.
    f.ads.setBannerVisible(false);
    f.world.runFor(kLoadMs);
    ASSERT_NE(f.ads.banner(), nullptr);
    EXPECT_FALSE(f.ads.banner()->visible()) << "hidden before it arrived stays hidden";
    f.ads.setBannerVisible(true);
    EXPECT_TRUE(f.ads.banner()->visible());
    // A new place for the same size moves the banner at once. The notices below count only the
    // first load and the reload, so this call loaded nothing.
    f.ads.showBanner({AdService::SMART_BANNER, AdService::ALIGN_CENTER, AdService::ALIGN_TOP});
    EXPECT_EQ(f.ads.banner()->y(), 0);
    f.ads.reloadBanner();
    f.world.runFor(kLoadMs);
    EXPECT_EQ(f.notices, (Notices{"banner loaded", "banner loaded"}));
    EXPECT_EQ(f.ads.banner()->y(), 0) << "the new banner takes the place asked for";
    // The reloaded banner replaces the old one instead of lying on top of it.
    EXPECT_EQ(f.ads.overlay()->numChildren(), 1);
}

TEST(HouseAdService, TheBannerTakesTheTapsOfTheBottomStripOnly) {
    HouseFixture f;
    GameUnderneath game(f.world.runtime.stage());
    f.ads.showBanner({AdService::SMART_BANNER, AdService::ALIGN_CENTER, AdService::ALIGN_BOTTOM});
    f.world.runFor(kLoadMs);
    // The banner fills y from 794 to 854, so 830 is on it and 790 is 4 units above it, where the
    // game gets the tap.
    f.world.tap({240, 830});
    EXPECT_EQ(game.taps, 0);
    f.world.tap({240, 790});
    EXPECT_EQ(game.taps, 1);
}

TEST(HouseAdService, LeavesTheStageWithItsOverlay) {
    ServiceWorld world;
    {
        // The inner braces end the service's life while the world lives on, so the stage can be
        // checked for anything left behind.
        HouseAdService ads(world.runtime, settings(0));
        EXPECT_EQ(ads.overlay()->parent(), &world.runtime.stage());
    }
    EXPECT_EQ(world.runtime.stage().numChildren(), 0);
}

// Pictures to look at (written to the build's test output), with a probe each that the art is
// where it belongs: the banner in the bottom 60 units, the full-screen adverts over everything.
TEST(HouseAdService, ScreenshotsShowTheBannerTheInterstitialAndTheVideo) {
    using rt::test::pixelAt;
    HouseFixture f;
    f.ads.showBanner({AdService::SMART_BANNER, AdService::ALIGN_CENTER, AdService::ALIGN_BOTTOM});
    f.ads.loadInterstitial("");
    f.ads.loadReward();
    // One delay serves all three loads, since they were asked for together.
    f.world.runFor(kLoadMs);

    auto banner = f.world.shot("house-banner");
    const auto stripe = pixelAt(*banner, 10, 800);   // the awning's first (red) stripe
    const auto above = pixelAt(*banner, 10, 790);    // the stage's colour
    EXPECT_TRUE(rt::test::isNear(above, {255, 0xF6, 0xEE, 0xDC}));
    EXPECT_GT(stripe.r - stripe.g, 60) << "awning red at the banner's top edge";

    f.ads.showInterstitial();
    auto poster = f.world.shot("house-interstitial");
    // The poster's top must be bluer than it is red, but by less than 80, so a glaring blue fails
    // as well.
    EXPECT_LT(pixelAt(*poster, 240, 30).b - pixelAt(*poster, 240, 30).r, 80);
    EXPECT_GT(pixelAt(*poster, 240, 30).b, pixelAt(*poster, 240, 30).r) << "dusk blue at the top";
    // The interstitial has to go first, as a video cannot show while another full-screen advert is
    // up.
    f.tapClose();

    f.ads.showReward();
    f.world.runFor(2000);
    auto video = f.world.shot("house-video-countdown");
    // This point lies inside the banner's strip, so finding the video's dark colour there shows
    // that the video is drawn above the banner.
    EXPECT_TRUE(rt::test::isNear(pixelAt(*video, 10, 840), {255, 0x2E, 0x21, 0x19})) << "the video covers the banner";
    // Makes 5000 ms in all, so the last picture shows the finished video.
    f.world.runFor(3000);
    f.world.shot("house-video-done");
}
