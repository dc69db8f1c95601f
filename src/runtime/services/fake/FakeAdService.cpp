/*
 * Turns each advert call into a line of text for a test to compare, and does no advert work. The
 * calls all pass through record, which also throws for operations a test has marked as failing.
 * The two show methods additionally use up the matching ready flag.
 */
#include "runtime/services/fake/FakeAdService.h"

#include <stdexcept>

namespace rt {

void FakeAdService::record(const std::string& operation, const std::string& arguments) {
    // Added before the throw, so a failing call is still found in calls().
    calls_.push_back(arguments.empty() ? operation : operation + " " + arguments);
    if (failing_.count(operation)) throw std::runtime_error("fake " + operation + " failed");
}

void FakeAdService::initialize(const std::string& bannerUnitId) { record("initialize", bannerUnitId); }
void FakeAdService::requestAdvertisingId() { record("requestAdvertisingId"); }
void FakeAdService::registerTestDevice() { record("registerTestDevice"); }

void FakeAdService::showBanner(const BannerRequest& r) {
    record("showBanner", r.size + " " + r.horizontalAlign + " " + r.verticalAlign + " " + std::to_string(r.offsetX) +
                             " " + std::to_string(r.offsetY));
}

void FakeAdService::setBannerVisible(bool visible) { record("setBannerVisible", visible ? "true" : "false"); }
void FakeAdService::reloadBanner() { record("reloadBanner"); }
void FakeAdService::setBannerUnitId(const std::string& unitId) { record("setBannerUnitId", unitId); }
void FakeAdService::loadInterstitial(const std::string& unitId) { record("loadInterstitial", unitId); }

void FakeAdService::showInterstitial() {
    record("showInterstitial");
    // Not reached when record throws, so an advert that failed to show stays ready.
    interstitialReady_ = false;
}

void FakeAdService::startRewarded(const std::string& publisherId, bool autoLoadNext) {
    // Publisher "p1" with automatic loading gives "startRewarded p1 autoLoadNext"; without it the
    // last word is missing.
    record("startRewarded", publisherId + (autoLoadNext ? " autoLoadNext" : ""));
}

void FakeAdService::loadReward() { record("loadReward"); }

void FakeAdService::showReward() {
    record("showReward");
    rewardReady_ = false;
}

void FakeAdService::showMediationTestScreen() { record("showMediationTestScreen"); }

}  // namespace rt
