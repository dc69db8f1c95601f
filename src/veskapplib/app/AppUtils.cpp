/*
 * Opens store pages for the current platform and measures the time since the saved quit. gotoStore
 * picks the store from getOS, and the address it builds ends in openUrl, which does nothing
 * without a runtime. The two platform-specific methods test the platform again, so a direct call
 * on the wrong one has no effect.
 */
#include "veskapplib/app/AppUtils.h"

#include <cmath>

#include "runtime/Runtime.h"
#include "runtime/platform/Log.h"
#include "runtime/time/Clock.h"
#include "veskapplib/app/AppInfo.h"
#include "veskapplib/save/BaseSaveManager.h"

namespace vesk {

namespace {
std::string appStoreUrl(const std::string& appleID, bool review) {
    const std::string path =
        review ? "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=" + appleID +
                     "&pageNumber=0&sortOrdering=1&type=Purple+Software&mt=8"
               : "/WebObjects/MZStore.woa/wa/viewSoftware?id=" + appleID + "&mt=8";
    return std::string("https://") + AppUtils::IOS_STORE_HOST + path;
}
}  // namespace

void AppUtils::openUrl(const std::string& url) {
    if (!rt::Runtime::exists()) return;
    if (!rt::Runtime::current().platform().openUrl(url)) rt::Log::write("no browser could open " + url);
}

std::optional<std::string> AppUtils::getOS() {
    const std::string m = AppInfo::manufacturer();
    if (m.find(IOS) != std::string::npos) return std::string(IOS);
    if (m.find(ANDROID) != std::string::npos) return std::string(ANDROID);
    return std::nullopt;
}

void AppUtils::gotoMyStore(const std::string& appleID, bool review) {
    // Without a package name an empty id is passed on; only the Android branch reads it.
    gotoStore(AppInfo::getPackageName().value_or(""), appleID, review);
}

void AppUtils::gotoStore(const std::string& androidID, const std::string& appleID, bool review) {
    const auto os = getOS();
    // The comparison is by text, and an empty optional equals neither name, so an unknown platform
    // falls through to the last branch.
    if (os == ANDROID)
        gotoGooglePlay(androidID);
    else if (os == IOS)
        gotoAppStore(appleID, review);
    else
        // A desktop has no store application: the store's web page opens in the browser.
        openUrl(appStoreUrl(appleID, review));
}

void AppUtils::gotoGooglePlay(const std::string& androidID) {
    if (getOS() != ANDROID) return;
    openUrl("market://details?id=" + androidID);
}

void AppUtils::gotoAppStore(const std::string& appleID, bool review) {
    if (getOS() != IOS) return;
    openUrl(appStoreUrl(appleID, review));
}

int AppUtils::getElapsedTime() {
    const auto* save = BaseSaveManager::instance();
    // This 0 looks the same to the caller as having quit less than a second ago.
    if (!save || !rt::Runtime::exists()) return 0;
    // A gap of 2999 ms gives 2, and one of -1500 ms gives -1. NaN passes through trunc and must be
    // caught before the integer cast.
    const double seconds = std::trunc((rt::Runtime::current().clock().epochMs() - save->quitDate()) / 1000.0);
    // No quit time yet reads as 0 seconds away, as an integer conversion of no number does.
    return std::isnan(seconds) ? 0 : static_cast<int>(seconds);
}

}  // namespace vesk
