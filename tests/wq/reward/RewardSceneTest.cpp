/*
 * Checks the offer popup: either answer closes it at once, and yes asks for a video only if one is
 * ready at that moment. The offer pays nothing itself. A completed video is announced through the
 * event manager, where a listener starts the payout popup, and that popup credits the coins. The
 * tests play the advert service's part by setting whether a video is ready, reading the recorded
 * calls and reporting the completion. The last tests check where the popups and buttons lie and
 * write pictures of both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RewardFixture.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/Renderer.h"
#include "veskapplib/ad/AdEventType.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/game/DataManager.h"

using namespace wq;
using Lines = std::vector<std::string>;

namespace {

using RewardSceneTest = RewardFixture;

}  // namespace

TEST_F(RewardSceneTest, EitherAnswerClosesAtOnceAndOnlyYesWithAReadyVideoShowsIt) {
    struct Case {
        bool videoReady;
        bool yes;
        Lines adCalls;
        const char* why;
    };
    const Case cases[] = {
        {true, true, {"showReward"}, "a ready video is shown once"},
        {false, true, {}, "the video went since the offer opened: nothing is shown"},
        {true, false, {}, "no never shows the video"},
    };
    for (const auto& c : cases) {
        open<RewardScene>();
        ASSERT_EQ(current(), offer);
        // Set after the offer has opened, so the result depends on the state at the tap and not at
        // the opening.
        ads.setRewardReady(c.videoReady);
        // Drops the calls made so far, so the list compared below holds only what the answer
        // caused.
        ads.clearCalls();
        game.tapOn(c.yes ? offer->yesBtn() : offer->noBtn());
        EXPECT_EQ(ads.calls(), c.adCalls) << c.why;
        EXPECT_EQ(current(), base) << c.why << ": closed without waiting for the video";
        // A queued start needs one frame, so five would be enough for a stray payout to appear.
        game.runFrames(5);
        EXPECT_EQ(stackSize(), 1u) << c.why << ": no payout opened";
        EXPECT_EQ(DataManager::currentCoin(), coinsBefore) << c.why << ": the offer pays nothing itself";
    }
}

TEST_F(RewardSceneTest, YesWithoutRewardedVideosJustCloses) {
    struct Case {
        std::optional<std::string> publisher;
        const char* why;
    };
    const Case cases[] = {
        {std::nullopt, "no advert manager at all"},
        {"", "a manager made without rewarded videos"},
    };
    for (const auto& c : cases) {
        // The old manager is destroyed before a new one is made, so the two never exist together.
        // In the first case none takes its place.
        adManager.reset();
        if (c.publisher)
            adManager = std::make_unique<vesk::BaseAdManager>(std::string(Config::BANNER_UNIT_ID),
                                                              std::string(Config::INTERSTITIAL_UNIT_ID), *c.publisher);
        // A video is ready in both cases, so only the lack of rewarded videos can keep it from
        // being shown.
        ads.setRewardReady(true);
        ads.clearCalls();
        open<RewardScene>();
        game.tapOn(offer->yesBtn());
        EXPECT_TRUE(ads.calls().empty()) << c.why;
        EXPECT_EQ(current(), base) << c.why;
    }
}

TEST_F(RewardSceneTest, TapsBesideTheButtonsLeaveTheOfferOpen) {
    // With a video ready, a tap wrongly taken as yes would show up in the recorded calls.
    ads.setRewardReady(true);
    open<RewardScene>();
    for (auto [x, y] : {std::pair{240.0, 40.0}, {240.0, 300.0}, {20.0, 820.0}}) {
        tapAt(x, y);
        EXPECT_EQ(current(), offer) << "tap at " << x << ", " << y;
    }
    EXPECT_TRUE(ads.calls().empty());
}

TEST_F(RewardSceneTest, ACompletedVideoOpensThePayoutWhichOneTapCloses) {
    // As the counter's button bar does when the advert reports the video watched to its end.
    rt::Listener payOut([](rt::Event&) { vesk::SceneManager::start<GetCoinScene>(Config::GET_MOVIE_COIN); });
    vesk::EventManager::instance().addEventListener(vesk::AdEventType::REWARD_COMPLETED, payOut);

    ads.setRewardReady(true);
    open<RewardScene>();
    game.tapOn(offer->yesBtn());
    ASSERT_EQ(ads.calls(), Lines{"showReward"});
    ASSERT_EQ(current(), base);
    // The offer is already closed here, so the payout opens straight over the base. The report
    // leads to the completed event, whose listener only queues the start, hence the frame after
    // it.
    ads.report(rt::AdFormat::Reward, rt::AdNoticeKind::Completed);
    game.runFrames(1);
    EXPECT_EQ(current(), payout);
    EXPECT_EQ(DataManager::currentCoin(), coinsBefore + Config::GET_MOVIE_COIN);
    tapAt(240, 427);
    EXPECT_EQ(current(), base);
    EXPECT_EQ(DataManager::currentCoin(), coinsBefore + Config::GET_MOVIE_COIN);

    vesk::EventManager::instance().removeEventListener(vesk::AdEventType::REWARD_COMPLETED, payOut);
}

TEST_F(RewardSceneTest, BothPopupsSitMidStageOnAHalfBlindWithoutABackWindow) {
    for (vesk::PopupScene* p : {static_cast<vesk::PopupScene*>(offer.get()), static_cast<vesk::PopupScene*>(payout.get())}) {
        EXPECT_EQ(p->type(), vesk::GameScene::TYPE_POPUP);
        // The middle of the 480 by 854 stage: 480 / 2 = 240 and 854 / 2 = 427.
        EXPECT_EQ(p->x(), 240);
        EXPECT_EQ(p->y(), 427);
        ASSERT_NE(p->blind(), nullptr);
        EXPECT_EQ(p->blindAlpha(), 0.5);
        EXPECT_EQ(p->getChildByName("backHitWindow"), nullptr);
    }
}

TEST_F(RewardSceneTest, TheButtonsLieOnTheStageAboveTheBanner) {
    open<RewardScene>();
    for (const rt::DisplayObject* b : {&offer->yesBtn(), &offer->noBtn()}) {
        // Bounds are taken in stage coordinates, so the position of the open popup is included.
        const rt::Rect r = b->getBounds(nullptr);
        EXPECT_GE(r.left(), 0) << b->name();
        EXPECT_LE(r.right(), 480) << b->name();
        EXPECT_GE(r.top(), 0) << b->name();
        // The banner strip is 60 high at the foot of the stage, so it begins at 854 - 60 = 794.
        EXPECT_LT(r.bottom(), 794) << b->name();
        EXPECT_GE(r.width, 88) << b->name() << ": big enough for a thumb";
    }
    const rt::Rect yes = offer->yesBtn().getBounds(nullptr), no = offer->noBtn().getBounds(nullptr);
    // Either button may be the left one, and touching edges are allowed.
    EXPECT_TRUE(yes.right() <= no.left() || no.right() <= yes.left()) << "the two buttons do not overlap";
}

TEST_F(RewardSceneTest, ScreenshotsOverThePaper) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(MUNYARI_TEST_OUTPUT_DIR) / "rewards";
    fs::create_directories(dir);
    auto shoot = [&](const char* name) {
        game.runFrames(45);  // the blind's fade-in
        auto image = rt::Renderer::snapshot(game.runtime.stage(), 480, 854, rt::Matrix{}, 0xFFF6EEDC);
        image->writePng((dir / name).string());
        // Only the writing of the file is checked; the picture is not compared with another.
        EXPECT_TRUE(fs::exists(dir / name));
    };
    open<RewardScene>();
    shoot("offer.png");
    // Closes the offer first, so the second picture shows the payout over the base alone.
    game.tapOn(offer->noBtn());
    open<GetCoinScene>(Config::GET_MOVIE_COIN);
    shoot("payout.png");
}
