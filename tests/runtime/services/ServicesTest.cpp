/*
 * Checks which implementation stands behind each service of a runtime after the different ways of
 * setting it up: fresh, with the desktop set, with house adverts alone and with adverts disabled.
 * A dynamic_cast of the service interface tells the concrete type, null meaning another one. The
 * tests work on a ServiceWorld, a headless runtime, and change its services through
 * installDesktop, installHouseAdverts or disableAdverts. These can swap the object behind ads(),
 * so it is fetched again after them.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ServiceWorld.h"
#include "runtime/display/Stage.h"
#include "runtime/run/CommandLine.h"
#include "runtime/services/desktop/DesktopShareService.h"
#include "runtime/services/fake/FakeAdService.h"
#include "runtime/services/fake/FakeAnalyticsService.h"
#include "runtime/services/fake/FakeNotificationService.h"
#include "runtime/services/fake/FakeShareService.h"
#include "runtime/services/desktop/HouseAdService.h"
#include "runtime/services/desktop/LocalAnalyticsLog.h"

using namespace rt;
using rt::test::ServiceWorld;

TEST(Services, ARuntimeStartsWithRecordingFakesThatShowNothing) {
    ServiceWorld world;
    Services& s = world.runtime.services();
    EXPECT_NE(dynamic_cast<FakeAdService*>(&s.ads()), nullptr);
    EXPECT_NE(dynamic_cast<FakeNotificationService*>(&s.notifications()), nullptr);
    EXPECT_NE(dynamic_cast<FakeAnalyticsService*>(&s.analytics()), nullptr);
    EXPECT_NE(dynamic_cast<FakeShareService*>(&s.share()), nullptr);
    EXPECT_TRUE(s.ads().isSupported());
    s.ads().showBanner({AdService::SMART_BANNER, AdService::ALIGN_CENTER, AdService::ALIGN_BOTTOM});
    world.runFrames(60);
    EXPECT_EQ(world.runtime.stage().numChildren(), 0);
    // The call gives three options; the two zeros at the end of the record stand for values left
    // at their defaults.
    EXPECT_EQ(static_cast<FakeAdService&>(s.ads()).calls(),
              std::vector<std::string>{"showBanner SMART_BANNER center bottom 0 0"});
}

TEST(Services, TheDesktopSetDrawsHouseAdvertsAndKeepsItsFilesInTheDataFolder) {
    ServiceWorld world;
    Services& s = world.runtime.services();
    s.installDesktop(world.runtime);
    auto* house = dynamic_cast<HouseAdService*>(&s.ads());
    // Stops the test on a wrong type, before the null pointer would be used.
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->overlay()->parent(), &world.runtime.stage());
    auto* analytics = dynamic_cast<LocalAnalyticsLog*>(&s.analytics());
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->path(), world.platform.userDataDir() + "/analytics.log");
    auto* share = dynamic_cast<DesktopShareService*>(&s.share());
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->folder(), world.platform.userDataDir() + "/shared");
}

TEST(Services, NoAdsLeavesAnAdvertServiceThatIsNotSupported) {
    EXPECT_EQ(CommandLine::parse({"--no-ads"}).ads, CommandLine::Ads::None);
    EXPECT_EQ(CommandLine::parse({}).ads, CommandLine::Ads::Platform);
    EXPECT_NE(CommandLine::usage().find("--no-ads"), std::string::npos);

    ServiceWorld world;
    Services& s = world.runtime.services();
    s.installDesktop(world.runtime);
    // The desktop set goes in first so that there is an overlay on the stage to take away.
    // Afterwards ads() still returns a service that can be asked, and it answers no to the three
    // questions below.
    s.disableAdverts();
    EXPECT_FALSE(s.ads().isSupported());
    EXPECT_FALSE(s.ads().isInterstitialReady());
    EXPECT_FALSE(s.ads().isRewardReady());
    EXPECT_EQ(world.runtime.stage().numChildren(), 0) << "the house overlay left with its service";
}

// A headless run's --ads house: the house adverts over the stage, every other service still the
// recording fake.
TEST(Services, HouseAdvertsAloneLeaveTheOtherServicesAsTheyAre) {
    ServiceWorld world;
    Services& s = world.runtime.services();
    HouseAdService& house = s.installHouseAdverts(world.runtime);
    // The returned reference is the installed service itself, not a second one.
    EXPECT_EQ(&s.ads(), &house);
    EXPECT_EQ(house.overlay()->parent(), &world.runtime.stage());
    EXPECT_NE(dynamic_cast<FakeNotificationService*>(&s.notifications()), nullptr);
    EXPECT_NE(dynamic_cast<FakeAnalyticsService*>(&s.analytics()), nullptr);
    EXPECT_NE(dynamic_cast<FakeShareService*>(&s.share()), nullptr);
}

namespace {

// The reminders' timers are named after the application, so two games never stop each other's.
TEST(Services, RemindersAreNamedAfterTheApplicationsId) {
    struct Case {
        std::optional<AppDescriptor> descriptor;
        const char* prefix;
    };
    // The prefix is the part of the id after its last dot, plus -reminder: jp.example.munyari
    // gives munyari-reminder. An id without a dot is used whole. One that ends in a dot leaves
    // nothing and, like a missing descriptor, falls back to app.
    const Case cases[] = {
        {AppDescriptor{"jp.example.munyari", "1", "1"}, "munyari-reminder"},
        {AppDescriptor{"plain", "1", "1"}, "plain-reminder"},
        {AppDescriptor{"ends.with.", "1", "1"}, "app-reminder"},
        {std::nullopt, "app-reminder"},
    };
    for (const Case& c : cases) {
        // A new world for each case, or the descriptor of one would still be set in the case that
        // has none.
        ServiceWorld world;
        if (c.descriptor) world.runtime.setAppDescriptor(*c.descriptor);
        EXPECT_EQ(Services::reminderUnitPrefix(world.runtime), c.prefix);
    }
}

}  // namespace
