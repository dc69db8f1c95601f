/*
 * Checks the helpers for screen size, store links, version texts and elapsed time on a runtime
 * made to look like a chosen device. The manufacturer text decides the platform: "Android Linux",
 * "Apple iOS", or empty for a desktop. The helpers are static and are not handed a runtime, so one
 * has to be alive while they are called, and MyScreen's values are read only after init().
 */
#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "runtime/platform/Log.h"
#include "veskapplib/app/AppInfo.h"
#include "veskapplib/app/AppUtils.h"
#include "veskapplib/app/MyScreen.h"
#include "veskapplib/global/LGlobal.h"
#include "veskapplib/save/BaseSaveManager.h"

using namespace vesk;

namespace {

// A bare runtime that pretends to run on some device, with a descriptor and the stage in LGlobal.
struct DeviceRun {
    explicit DeviceRun(rt::DeviceInfo d) : runtime(platform, 480, 854, 30) {
        platform.setDevice(std::move(d));
        runtime.setAppDescriptor({"jp.example.munyari", "1.2.0", "1.2 spring"});
        LGlobal::stage = &runtime.stage();
    }
    // The pointer leads into this object's runtime and must not outlive it.
    ~DeviceRun() { LGlobal::stage = nullptr; }
    // Declared before the runtime, which is constructed with it.
    rt::HeadlessPlatform platform;
    rt::Runtime runtime;
};

rt::DeviceInfo phone(const std::string& manufacturer, double w, double h, const std::string& os = "") {
    rt::DeviceInfo d;
    d.manufacturer = manufacturer;
    d.os = os;
    d.screenWidth = w;
    d.screenHeight = h;
    return d;
}

}  // namespace

TEST(MyScreen, FitsTheStageIntoThePhonesScreenAndCentresTheVisibleArea) {
    DeviceRun run(phone("Android Linux", 768, 1024));
    MyScreen::init();
    // The smaller ratio wins: 1024 / 854 is 1.1991 and 768 / 480 is 1.6. At that scale 768 pixels
    // show 640.5 stage units, 160.5 more than the stage has, so 80.25 stick out on each side.
    EXPECT_NEAR(MyScreen::scale, 1.1991, 1e-4);
    EXPECT_NEAR(MyScreen::edge.left(), -80.25, 1e-9);
    EXPECT_NEAR(MyScreen::edge.right(), 560.25, 1e-9);
    EXPECT_NEAR(MyScreen::edge.top(), 0, 1e-9);
    EXPECT_NEAR(MyScreen::edge.bottom(), 854, 1e-9);
}

TEST(MyScreen, OnADesktopTheDeviceIsTheStage) {
    DeviceRun run(phone("", 1920, 1080));
    MyScreen::init();
    // The 1920 by 1080 screen is ignored without a phone's manufacturer.
    EXPECT_EQ(MyScreen::deviceSize, MyScreen::stageSize);
    EXPECT_DOUBLE_EQ(MyScreen::scale, 1);
    EXPECT_EQ(MyScreen::edge, (rt::Rect{0, 0, 480, 854}));
}

// A desktop has no store application: the store's web page goes to the browser.
TEST(AppUtils, StoreLinksOpenOnTheirOwnPlatformAndTheWebPageOnADesktop) {
    struct Case {
        const char* manufacturer;
        bool review;
        std::vector<std::string> opened;
    };
    // On Android both rows open the same page, named by the descriptor's identifier with "air." in
    // front; the number passed in appears only in the web addresses. The desktop rows equal the
    // iOS ones.
    const Case cases[] = {
        {"", true, {"https://apps.store.example/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=0123456789"
                     "&pageNumber=0&sortOrdering=1&type=Purple+Software&mt=8"}},
        {"", false, {"https://apps.store.example/WebObjects/MZStore.woa/wa/viewSoftware?id=0123456789&mt=8"}},
        {"Android Linux", false, {"market://details?id=air.jp.example.munyari"}},
        {"Android Linux", true, {"market://details?id=air.jp.example.munyari"}},
        {"Apple iOS", false, {"https://apps.store.example/WebObjects/MZStore.woa/wa/viewSoftware?id=0123456789&mt=8"}},
        {"Apple iOS", true, {"https://apps.store.example/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=0123456789"
                              "&pageNumber=0&sortOrdering=1&type=Purple+Software&mt=8"}},
    };
    for (const auto& c : cases) {
        // A new platform for each case, so the list of opened addresses starts empty.
        DeviceRun run(phone(c.manufacturer, 480, 854));
        AppUtils::gotoMyStore("0123456789", c.review);
        EXPECT_EQ(run.platform.openedUrls(), c.opened) << c.manufacturer << " review=" << c.review;
        // A desktop counts as an emulator.
        EXPECT_EQ(AppUtils::isEmulator(), std::string(c.manufacturer).empty());
    }
}

// A platform that cannot hand an address to any browser.
class NoBrowserPlatform : public rt::HeadlessPlatform {
public:
    bool openUrl(const std::string&) override { return false; }
};

TEST(AppUtils, AnAddressNoBrowserCouldOpenIsLoggedInOneLine) {
    NoBrowserPlatform platform;
    rt::Runtime runtime(platform, 480, 854, 30);
    std::vector<std::string> lines;
    rt::Log::toSink([&](const std::string& l) { lines.push_back(l); });
    AppUtils::openUrl("https://munyari.example/privacy");
    // Detached before the checks, because the sink refers to the local list.
    rt::Log::toSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"no browser could open https://munyari.example/privacy"}));
}

TEST(AppInfo, VersionAndPackageFromTheDescriptor) {
    {
        // The inner block ends this run before the Android one starts, so the two runtimes never
        // exist at once.
        DeviceRun run(phone("Apple iOS", 768, 1024, "iPhone OS 16 iPad7,5"));
        EXPECT_EQ(AppInfo::getVersionNumber(), "1.2 spring") << "iOS prefers the label";
        EXPECT_TRUE(AppInfo::isIPad());
        run.runtime.setAppDescriptor({"jp.example.munyari", "1.2.0", ""});
        EXPECT_EQ(AppInfo::getVersionNumber(), "1.2.0") << "an empty label falls back to the number";
    }
    DeviceRun run(phone("Android Linux", 768, 1024));
    EXPECT_EQ(AppInfo::getVersionNumber(), "1.2.0");
    EXPECT_EQ(AppInfo::getPackageName(), "air.jp.example.munyari");
    EXPECT_TRUE(AppInfo::isAndroid());
    EXPECT_FALSE(AppInfo::isIOS());
}

TEST(AppUtils, ElapsedTimeIsWholeSecondsSinceTheQuitTimeTowardZero) {
    testsupport::AppFixture app;
    BaseSaveManager save;
    save.initialize(1);
    // Read once for all rows. They rely on the clock standing still until the call: one more
    // millisecond would turn the 999 row into 1.
    const double now = app.runtime.clock().epochMs();
    struct Case { double quitBeforeNowMs; int expected; };
    // 61900 ms is 61.9 s and gives 61. A quit time 1.5 s in the future gives -1 and not -2,
    // because the fraction is cut off, not rounded down.
    const Case cases[] = {{61900, 61}, {999, 0}, {-1500, -1}, {0, 0}};
    for (const auto& c : cases) {
        save.setQuitDate(now - c.quitBeforeNowMs);
        EXPECT_EQ(AppUtils::getElapsedTime(), c.expected) << c.quitBeforeNowMs;
    }
    // Removes the key itself, which is the state of a record that never stored a quit time.
    save.object().erase("quitDate");
    EXPECT_EQ(AppUtils::getElapsedTime(), 0) << "no quit time yet";
}

TEST(AppInfo, AppleIdUnsetIsTracedAndAbsent) {
    std::vector<std::string> lines;
    rt::Log::toSink([&](const std::string& l) { lines.push_back(l); });
    // The identifier is static, so this check has to come before setAppleID below. The value set
    // there stays for whatever runs later in the same process.
    EXPECT_FALSE(AppInfo::getAppleID());
    rt::Log::toSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"appleID has not been set."}));
    AppInfo::setAppleID("0123456789");
    EXPECT_EQ(AppInfo::getAppleID(), "0123456789");
}
