/*
 * Drives the advert manager over a fake advert service and compares both directions: the calls it
 * makes on the service, and the bus events and trace lines that follow when the service reports a
 * notice. The manager holds a display adapter for banners and interstitials and, given a publisher
 * identifier, a reward adapter as well. Building a manager already produces calls and traces, so
 * most tests clear those records before the step they look at. The service has to be in place
 * before the manager is built.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "runtime/platform/Log.h"
#include "runtime/services/fake/FakeAdService.h"
#include "veskapplib/ad/AdEventType.h"
#include "veskapplib/ad/BaseAdManager.h"

using namespace vesk;
using rt::AdFormat;
using rt::AdNoticeKind;
using Lines = std::vector<std::string>;

namespace {

// Only these events reach the journal, so an empty journal says nothing about others.
// INTERSTITIAL_SHOW is not among them: it is a request to the manager, not a report from it.
const char* const kEvents[] = {
    AdEventType::REWARD_CACHED,      AdEventType::REWARD_COMPLETED,       AdEventType::REWARD_CLOSE,
    AdEventType::REWARD_FAIL_TO_LOAD, AdEventType::ON_AUDIO_STARTED,      AdEventType::ON_AUDIO_FINISHED,
    AdEventType::INTERSTITIAL_AD_CLOSED, AdEventType::INST_RECEIVE_SUCCESS, AdEventType::INST_RECEIVE_FAILED,
};

// A headless run with the fake advert service, the bus's advert events and the trace written
// down in one journal ("event NAME", "trace LINE") in the order they happened.
class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Log::toSink([this](const std::string& l) { journal.push_back("trace " + l); });
        for (const char* name : kEvents) {
            // Kept together with its name, because removing it later takes both. Traces and events
            // go into one journal so that their order can be compared.
            listeners.emplace_back(name, rt::Listener([this, name](rt::Event&) { journal.push_back(std::string("event ") + name); }));
            EventManager::instance().addEventListener(name, listeners.back().second);
        }
    }
    void TearDown() override {
        // The listeners and the sink capture this, so they have to go before the fixture does; one
        // left behind would write into a destroyed journal.
        for (auto& [name, l] : listeners) EventManager::instance().removeEventListener(name, l);
        rt::Log::toSink(nullptr);
    }
    // The runtime's services own the fake; the returned reference is for scripting it. Call this
    // before building a manager, since construction already initialises the service it finds. With
    // false the fake plays a platform without adverts.
    rt::FakeAdService& useService(bool supported = true) {
        return app.runtime.services().setAds(std::make_unique<rt::FakeAdService>(supported));
    }
    // Empties the journal of what construction traced but leaves the service's call list alone, so
    // a test that compares calls clears that itself.
    std::unique_ptr<BaseAdManager> makeManager(std::optional<std::string> publisher = "pub") {
        auto m = std::make_unique<BaseAdManager>("banner-unit", "inst-unit", publisher);
        journal.clear();
        return m;
    }
    Lines events() const {
        Lines e;
        for (const auto& l : journal)
            if (l.rfind("event ", 0) == 0) e.push_back(l.substr(6));
        // The prefix is six characters long, so "event REWARD_CLOSE" comes out as "REWARD_CLOSE",
        // and trace lines are dropped.
        return e;
    }
    // The tests switch platform through the manufacturer text alone: "Apple iOS", "Android Linux",
    // or empty for neither.
    void pretendToBe(const std::string& manufacturer) {
        app.platform.setDevice({manufacturer, "", "phone", "1"});
    }

    testsupport::AppFixture app;
    Lines journal;
    std::vector<std::pair<std::string, rt::Listener>> listeners;
};

}  // namespace

TEST_F(AdManagerTest, ConstructionSetsUpTheServiceInOrderAndMakesTheInstance) {
    auto& ads = useService();
    // Built directly, because makeManager would wipe the trace line that is expected below.
    auto manager = std::make_unique<BaseAdManager>("banner-unit", "inst-unit", "pub");
    EXPECT_EQ(BaseAdManager::instance(), manager.get());
    EXPECT_EQ(ads.calls(), (Lines{"initialize banner-unit", "requestAdvertisingId", "startRewarded pub autoLoadNext"}))
        << "no test device in the game";
    EXPECT_EQ(journal, Lines{"trace DisplayAdAdapter: advert service fake"});
    EXPECT_EQ(DisplayAdAdapter::bannerID(), "banner-unit");
    EXPECT_EQ(DisplayAdAdapter::interstitialID(), "inst-unit");
    EXPECT_EQ(manager->displayAds().getBannerType(), std::nullopt) << "none before the first banner";
    ASSERT_NE(manager->rewardAds(), nullptr);
    // The static pointer has to be cleared with the object, or later callers would reach a
    // destroyed manager.
    manager.reset();
    EXPECT_EQ(BaseAdManager::instance(), nullptr);
}

TEST_F(AdManagerTest, TheTestFlagRegistersTheDevice) {
    auto& ads = useService();
    // The third argument is the test flag. An adapter on its own starts no rewarded videos, so
    // registering the device is the last call.
    DisplayAdAdapter adapter("b", "i", true);
    EXPECT_EQ(ads.calls(), (Lines{"initialize b", "requestAdvertisingId", "registerTestDevice"}));
}

TEST_F(AdManagerTest, RewardedVideosOnlyWithAPublisherIdentifier) {
    struct Case { std::optional<std::string> publisher; bool made; };
    // An empty identifier counts as none, just like an absent one.
    const Case cases[] = {{"pub", true}, {"", false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        auto& ads = useService();
        BaseAdManager manager("b", "i", c.publisher);
        EXPECT_EQ(manager.rewardAds() != nullptr, c.made) << c.publisher.value_or("(none)");
        // The third call is startRewarded; without a publisher only initialize and
        // requestAdvertisingId remain.
        EXPECT_EQ(ads.calls().size(), c.made ? 3u : 2u);
    }
}

TEST_F(AdManagerTest, TheBannerIsCentredAtTheBottomOrTheTop) {
    auto& ads = useService();
    auto manager = makeManager();
    ads.clearCalls();
    manager->startBanner();
    // The second argument moves the banner to the top. The type reported afterwards is that of the
    // latest banner, not of the default one shown first.
    manager->startBanner(rt::AdService::IAB_LEADERBOARD, true);
    EXPECT_EQ(ads.calls(), (Lines{"showBanner SMART_BANNER center bottom 0 0", "showBanner IAB_LEADERBOARD center top 0 0"}));
    EXPECT_EQ(manager->displayAds().getBannerType(), rt::AdService::IAB_LEADERBOARD);
    ads.clearCalls();
    manager->setBannerVisivility(false);
    manager->bannerReload();
    manager->setBannerAdUnitID("other");
    EXPECT_EQ(ads.calls(), (Lines{"setBannerVisible false", "reloadBanner", "setBannerUnitId other"}));
    EXPECT_TRUE(manager->isBannerSupported());
    EXPECT_TRUE(manager->isInterstitialSupported());
}

TEST_F(AdManagerTest, InterstitialsLoadForTheirUnitAndShowOnlyWhenOneWaits) {
    auto& ads = useService();
    auto manager = makeManager();
    ads.clearCalls();
    // With no argument the stored unit is loaded, and an argument takes its place for that call.
    // setInterstitialUnitID changes the stored unit, which the last call picks up.
    manager->cacheInterstitial();
    manager->cacheInterstitial("explicit");
    manager->displayAds().setInterstitialUnitID("replaced");
    manager->cacheInterstitial();
    EXPECT_EQ(ads.calls(), (Lines{"loadInterstitial inst-unit", "loadInterstitial explicit", "loadInterstitial replaced"}));

    ads.clearCalls();
    EXPECT_FALSE(manager->isInterstitialReady());
    manager->showInterstitial();
    EXPECT_TRUE(ads.calls().empty()) << "nothing loaded, nothing shown";
    // Readiness is a switch on the fake: the three loads above did not turn it on, which is why
    // the first show made no call.
    ads.setInterstitialReady(true);
    EXPECT_TRUE(manager->isInterstitialReady());
    manager->showInterstitial();
    EXPECT_EQ(ads.calls(), Lines{"showInterstitial"});
}

TEST_F(AdManagerTest, InterstitialShowOnTheBusShowsOne) {
    auto& ads = useService();
    auto manager = makeManager();
    ads.setInterstitialReady(true);
    ads.clearCalls();
    AdEventType::dispatch(AdEventType::INTERSTITIAL_SHOW);
    EXPECT_EQ(ads.calls(), Lines{"showInterstitial"});
    manager.reset();
    // Set again so that silence can only mean that nobody listens, not that no interstitial was
    // waiting.
    ads.setInterstitialReady(true);
    ads.clearCalls();
    AdEventType::dispatch(AdEventType::INTERSTITIAL_SHOW);
    EXPECT_TRUE(ads.calls().empty()) << "a manager that is gone no longer listens";
}

TEST_F(AdManagerTest, WithoutAServiceEveryOperationIsANoOpAndEveryQuestionFalse) {
    auto& ads = useService(false);
    auto manager = makeManager();
    // The fake claims to have adverts waiting, so the false answers below come from the missing
    // support and not from an empty stock.
    ads.setInterstitialReady(true);
    ads.setRewardReady(true);
    manager->startBanner();
    manager->setBannerVisivility(true);
    manager->bannerReload();
    manager->setBannerAdUnitID("x");
    manager->cacheInterstitial();
    manager->showInterstitial();
    // The reward adapter exists even here, because it depends on the publisher identifier and not
    // on the service being supported.
    manager->rewardAds()->fetchReward();
    manager->rewardAds()->showReward();
    // The message is evaluated only when the check fails, and then the list has a first element;
    // on success front() is never called on an empty list.
    EXPECT_TRUE(ads.calls().empty()) << ads.calls().front();
    EXPECT_FALSE(manager->isBannerSupported());
    EXPECT_FALSE(manager->isInterstitialSupported());
    EXPECT_FALSE(manager->isInterstitialReady());
    EXPECT_FALSE(manager->rewardAds()->isRewardAvailable());
    EXPECT_EQ(manager->displayAds().getBannerType(), std::nullopt);
    ads.report(AdFormat::Reward, AdNoticeKind::Completed);
    ads.report(AdFormat::Interstitial, AdNoticeKind::Loaded);
    EXPECT_TRUE(events().empty()) << "an unsupported service is not listened to";
}

TEST_F(AdManagerTest, ServiceErrorsAreTracedWithTheOperationAndIgnored) {
    struct Case { std::string failing; std::function<void(BaseAdManager&)> call; std::string trace; };
    // Each trace names the manager's or adapter's own method first and then the service's error,
    // so bannerReload appears beside reloadBanner.
    const Case cases[] = {
        {"showBanner", [](BaseAdManager& m) { m.startBanner(); }, "trace startBanner: fake showBanner failed"},
        {"setBannerVisible", [](BaseAdManager& m) { m.setBannerVisivility(false); },
         "trace setBannerVisivility: fake setBannerVisible failed"},
        {"reloadBanner", [](BaseAdManager& m) { m.bannerReload(); }, "trace bannerReload: fake reloadBanner failed"},
        {"showInterstitial", [](BaseAdManager& m) { m.showInterstitial(); },
         "trace showInterstitial: fake showInterstitial failed"},
        {"loadInterstitial", [](BaseAdManager& m) { m.cacheInterstitial(); },
         "trace cacheInterstitial: fake loadInterstitial failed"},
        {"loadReward", [](BaseAdManager& m) { m.rewardAds()->fetchReward(); }, "trace fetchReward: fake loadReward failed"},
        {"showReward", [](BaseAdManager& m) { m.rewardAds()->showReward(); }, "trace showReward: fake showReward failed"},
    };
    for (const auto& c : cases) {
        auto& ads = useService();
        auto manager = makeManager();
        // showInterstitial gives up early when nothing waits, and its failure would never be
        // reached. showReward has no such check: its case gets through to the service with no
        // reward ready.
        ads.setInterstitialReady(true);
        ads.failOn(c.failing);
        EXPECT_NO_THROW(c.call(*manager)) << c.failing;
        // Compares the whole journal, so a failed operation must not send an event either.
        EXPECT_EQ(journal, Lines{c.trace});
    }
}

TEST_F(AdManagerTest, DisplayNoticesBecomeTheInterstitialEventsAndTraceLines) {
    struct Case { AdFormat format; AdNoticeKind kind; bool ios; Lines expected; };
    // Loads and failures are traced for both formats, but only interstitials send an event, after
    // the trace. The audio events go with showing and closing on iOS alone: a Closed notice there
    // gives two events, on Android one.
    const Case cases[] = {
        {AdFormat::Interstitial, AdNoticeKind::Closed, false, {"event interstitial_ad_closed"}},
        {AdFormat::Interstitial, AdNoticeKind::Closed, true, {"event interstitial_ad_closed", "event ON_AUDIO_FINISHED"}},
        {AdFormat::Interstitial, AdNoticeKind::Shown, false, {}},
        {AdFormat::Interstitial, AdNoticeKind::Shown, true, {"event ON_AUDIO_STARTED"}},
        {AdFormat::Interstitial, AdNoticeKind::Loaded, false, {"trace 広告ロード成功", "event inst_receive_success"}},
        {AdFormat::Banner, AdNoticeKind::Loaded, false, {"trace 広告ロード成功"}},
        {AdFormat::Interstitial, AdNoticeKind::FailedToLoad, false, {"trace 広告ロード失敗", "event inst_receive_failed"}},
        {AdFormat::Banner, AdNoticeKind::FailedToLoad, true, {"trace 広告ロード失敗"}},
        {AdFormat::Banner, AdNoticeKind::Clicked, false, {}},
    };
    for (const auto& c : cases) {
        auto& ads = useService();
        pretendToBe(c.ios ? "Apple iOS" : "Android Linux");
        // A reward adapter would add its own trace line to each interstitial notice and spoil the
        // comparison.
        BaseAdManager manager("b", "i");  // the display adapter alone
        journal.clear();
        ads.report(c.format, c.kind);
        EXPECT_EQ(journal, c.expected) << rt::describe({c.format, c.kind, ""}) << (c.ios ? " on iOS" : " on Android");
    }
}

TEST_F(AdManagerTest, RewardNoticesAreTracedThenPassedOnOnAnyPlatform) {
    struct Case { AdNoticeKind kind; Lines events; };
    // The last four kinds are traced but send no event.
    const Case cases[] = {
        {AdNoticeKind::Loaded, {"REWARD_CACHED"}},
        {AdNoticeKind::Completed, {"REWARD_COMPLETED"}},
        {AdNoticeKind::Closed, {"REWARD_CLOSE"}},
        {AdNoticeKind::FailedToShow, {"REWARD_FAIL_TO_LOAD"}},
        {AdNoticeKind::AudioStarted, {"ON_AUDIO_STARTED"}},
        {AdNoticeKind::AudioFinished, {"ON_AUDIO_FINISHED"}},
        {AdNoticeKind::Incomplete, {}},
        {AdNoticeKind::Shown, {}},
        {AdNoticeKind::Clicked, {}},
        {AdNoticeKind::FailedToLoad, {}},
    };
    // The audio events are expected on all three platforms here, unlike those of interstitials,
    // which are tied to iOS.
    for (const char* platform : {"Android Linux", "Apple iOS", ""})
        for (const auto& c : cases) {
            auto& ads = useService();
            pretendToBe(platform);
            auto manager = makeManager();
            ads.report(AdFormat::Reward, c.kind);
            const std::string what = rt::describe({AdFormat::Reward, c.kind, ""});
            // Leaves the test before front() is called on an empty journal, which would be
            // undefined.
            ASSERT_FALSE(journal.empty()) << what;
            EXPECT_EQ(journal.front(), "trace RewardAdAdapter: " + what);
            EXPECT_EQ(events(), c.events) << what << " on '" << platform << "'";
        }
}

TEST_F(AdManagerTest, TheRewardAdapterOnlyTracesInterstitialNotices) {
    auto& ads = useService();
    // Stands alone, so no display adapter is there to turn the same notices into interstitial
    // events.
    RewardAdAdapter rewards("pub");
    for (auto kind : {AdNoticeKind::Shown, AdNoticeKind::Clicked, AdNoticeKind::Closed, AdNoticeKind::FailedToShow,
                      AdNoticeKind::Loaded, AdNoticeKind::FailedToLoad, AdNoticeKind::AudioStarted,
                      AdNoticeKind::AudioFinished}) {
        journal.clear();
        ads.report(AdFormat::Interstitial, kind);
        EXPECT_EQ(journal, Lines{"trace RewardAdAdapter: " + rt::describe({AdFormat::Interstitial, kind, ""})});
    }
    journal.clear();
    // Banner notices are not even traced by this adapter.
    ads.report(AdFormat::Banner, AdNoticeKind::Loaded);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AdManagerTest, RewardedVideosLoadAndShowThroughTheAdapter) {
    auto& ads = useService();
    auto manager = makeManager();
    // makeManager passes a publisher by default, so the pointer is set.
    RewardAdAdapter& rewards = *manager->rewardAds();
    ads.clearCalls();
    // Asking for a video does not make one available; the answer follows the service's readiness,
    // switched on below.
    rewards.fetchReward();
    EXPECT_FALSE(rewards.isRewardAvailable());
    ads.setRewardReady(true);
    EXPECT_TRUE(rewards.isRewardAvailable());
    rewards.showReward();
    rewards.rewardTest();
    EXPECT_EQ(ads.calls(), (Lines{"loadReward", "showReward", "showMediationTestScreen"}));
}

TEST_F(AdManagerTest, TheRewardAdaptersBannerAndInterstitialIgnoreSizesAndUnits) {
    auto& ads = useService();
    RewardAdAdapter rewards("pub");
    ads.clearCalls();
    rewards.startBanner(rt::AdService::BANNER, rt::AdService::ALIGN_LEFT, rt::AdService::ALIGN_TOP, 5, 5);
    rewards.bannerReload();
    rewards.setBannerVisivility(true);
    rewards.setBannerVisivility(false);
    rewards.setBannerAdUnitID("u");
    rewards.cacheInterstitial("u");
    rewards.setInterstitialUnitID("u");
    rewards.showInterstitial();
    const std::string bottom = "showBanner SMART_BANNER center bottom 0 0";
    // Starting, reloading and making visible all come out as the same bottom banner, whatever size
    // and place were given. Setting a unit makes no call, and the load carries none. The show goes
    // through although no interstitial is ready, which the display adapter would have refused.
    EXPECT_EQ(ads.calls(), (Lines{bottom, bottom, bottom, "setBannerVisible false", "loadInterstitial", "showInterstitial"}));
    // An empty text, where the display adapter answers nullopt before its first banner.
    EXPECT_EQ(rewards.getBannerType(), std::string());
    ads.setInterstitialReady(true);
    EXPECT_TRUE(rewards.isInterstitialReady());
}
