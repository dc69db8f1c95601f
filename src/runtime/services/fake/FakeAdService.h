#pragma once

#include <set>
#include <string>
#include <vector>

#include "runtime/services/AdService.h"

namespace rt {

// An advert service that shows nothing and records every call, for headless runs and tests.
// Nothing ever loads by itself: a test sets what is ready and reports notices by hand.
class FakeAdService : public AdService {
public:
    explicit FakeAdService(bool supported = true) : supported_(supported) {}

    bool isSupported() const override { return supported_; }
    std::string version() const override { return "fake"; }

    void initialize(const std::string& bannerUnitId) override;
    void requestAdvertisingId() override;
    void registerTestDevice() override;
    void showBanner(const BannerRequest& request) override;
    void setBannerVisible(bool visible) override;
    void reloadBanner() override;
    void setBannerUnitId(const std::string& unitId) override;
    void loadInterstitial(const std::string& unitId) override;
    bool isInterstitialReady() const override { return interstitialReady_; }
    void showInterstitial() override;
    void startRewarded(const std::string& publisherId, bool autoLoadNext) override;
    void loadReward() override;
    bool isRewardReady() const override { return rewardReady_; }
    void showReward() override;
    void showMediationTestScreen() override;

    // One line per call, e.g. "showBanner SMART_BANNER center bottom 0 0", "loadInterstitial u1".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    void setInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void setRewardReady(bool ready) { rewardReady_ = ready; }
    // The named operation (as in calls(), first word) throws std::runtime_error from now on.
    void failOn(const std::string& operation) { failing_.insert(operation); }
    // Sends a notice to the listeners, as the real service would.
    void report(AdFormat format, AdNoticeKind kind, const std::string& detail = "") {
        notify({format, kind, detail});
    }

private:
    void record(const std::string& operation, const std::string& arguments = "");

    bool supported_;
    bool interstitialReady_ = false;
    bool rewardReady_ = false;
    std::set<std::string> failing_;
    std::vector<std::string> calls_;
};

}  // namespace rt
