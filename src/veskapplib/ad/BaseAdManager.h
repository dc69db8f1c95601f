#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Event.h"
#include "runtime/services/AdService.h"
#include "veskapplib/ad/DisplayAdAdapter.h"
#include "veskapplib/ad/RewardAdAdapter.h"

namespace vesk {

// The game's one entry to adverts: the banner and interstitials through the display adapter,
// rewarded videos through the reward adapter, which callers use directly.
class BaseAdManager {
public:
    // The reward adapter is made only for a publisher identifier that is given and not empty.
    BaseAdManager(const std::string& bannerUnitID, const std::string& interstitialUnitID,
                  const std::optional<std::string>& rewardPublisherID = std::nullopt);
    ~BaseAdManager();
    BaseAdManager(const BaseAdManager&) = delete;
    BaseAdManager& operator=(const BaseAdManager&) = delete;

    // The manager the start-up class made (the last one constructed and alive), or null.
    static BaseAdManager* instance() { return instance_; }

    // Centred, at the top or the bottom of the screen.
    void startBanner(const std::string& adType = rt::AdService::SMART_BANNER, bool top = false);
    void bannerReload() { displayAds_->bannerReload(); }
    void setBannerAdUnitID(const std::string& id) { displayAds_->setBannerAdUnitID(id); }
    void setBannerVisivility(bool visible) { displayAds_->setBannerVisivility(visible); }
    // Both ask the display-advert service.
    bool isBannerSupported() const { return displayAds_->isSupported(); }
    bool isInterstitialSupported() const { return displayAds_->isSupported(); }
    // Interstitials always go through the display adapter.
    void cacheInterstitial(const std::optional<std::string>& id = std::nullopt) { displayAds_->cacheInterstitial(id); }
    bool isInterstitialReady() const { return displayAds_->isInterstitialReady(); }
    void showInterstitial() { displayAds_->showInterstitial(); }
    // What the game does at each of its chances of an interstitial: show one, then load the next.
    void showInterstitialAndCacheNext() {
        showInterstitial();
        cacheInterstitial();
    }

    DisplayAdAdapter& displayAds() const { return *displayAds_; }
    // Null when no publisher identifier was given.
    RewardAdAdapter* rewardAds() const { return rewardAds_.get(); }

private:
    static inline BaseAdManager* instance_ = nullptr;

    std::unique_ptr<DisplayAdAdapter> displayAds_;
    std::unique_ptr<RewardAdAdapter> rewardAds_;
    rt::Listener showRequested_;
};

}  // namespace vesk
