#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/services/AdService.h"
#include "veskapplib/ad/IBanner.h"
#include "veskapplib/ad/IInterstitial.h"
#include "veskapplib/ad/IReward.h"

namespace vesk {

// Rewarded videos over the runtime's advert service. The banner and interstitial operations
// exist for the interfaces; the game does not use them. Errors the service raises are written
// to the trace and otherwise ignored.
class RewardAdAdapter : public IBanner, public IInterstitial, public IReward {
public:
    // Starts the service with the next video loading by itself after each one shown.
    explicit RewardAdAdapter(const std::string& publisherID);
    RewardAdAdapter(const RewardAdAdapter&) = delete;
    RewardAdAdapter& operator=(const RewardAdAdapter&) = delete;

    // IReward
    void fetchReward() override;
    bool isRewardAvailable() const override;
    void showReward() override;
    bool isSupported() const override;

    // IBanner: always at the bottom, whatever size, alignment or unit is asked for.
    void startBanner(const std::string& adType, const std::string& horizontalAlign, const std::string& verticalAlign,
                     int offsetX = 0, int offsetY = 0) override;
    void setBannerVisivility(bool visible) override;
    void bannerReload() override;
    // Always the empty text.
    std::optional<std::string> getBannerType() const override { return std::string(); }
    void setBannerAdUnitID(const std::string&) override {}

    // IInterstitial, without a support test; the unit is the service's own.
    bool isInterstitialReady() const override;
    void showInterstitial() override;
    void cacheInterstitial(const std::optional<std::string>& id = std::nullopt) override;
    void setInterstitialUnitID(const std::string&) override {}

    // The service's mediation test screen; the game never opens it.
    void rewardTest();

private:
    void onNotice(const rt::AdNotice& notice);
    void showBannerAtBottom();

    rt::AdService& service_;
    std::shared_ptr<const rt::AdService::NoticeListener> listener_;
};

}  // namespace vesk
