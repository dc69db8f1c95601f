/*
 * Joins the advert adapters to the event bus and keeps the class-wide instance pointer. A show
 * request heard on the bus ends in the same display adapter call as a direct one.
 */
#include "veskapplib/ad/BaseAdManager.h"

#include "veskapplib/ad/AdEventType.h"
#include "vesktoolbox/events/EventManager.h"

namespace vesk {

BaseAdManager::BaseAdManager(const std::string& bannerUnitID, const std::string& interstitialUnitID,
                             const std::optional<std::string>& rewardPublisherID)
    : displayAds_(std::make_unique<DisplayAdAdapter>(bannerUnitID, interstitialUnitID, false)) {
    instance_ = this;
    showRequested_ = rt::Listener([this](rt::Event&) { showInterstitial(); });
    EventManager::instance().addEventListener(AdEventType::INTERSTITIAL_SHOW, showRequested_);
    if (rewardPublisherID && !rewardPublisherID->empty())
        rewardAds_ = std::make_unique<RewardAdAdapter>(*rewardPublisherID);
}

// The listener captures this manager, so it must leave the bus before the manager is gone. The
// pointer is cleared only if no later manager has replaced it.
BaseAdManager::~BaseAdManager() {
    EventManager::instance().removeEventListener(AdEventType::INTERSTITIAL_SHOW, showRequested_);
    if (instance_ == this) instance_ = nullptr;
}

void BaseAdManager::startBanner(const std::string& adType, bool top) {
    displayAds_->startBanner(adType, rt::AdService::ALIGN_CENTER, top ? rt::AdService::ALIGN_TOP : rt::AdService::ALIGN_BOTTOM);
}

}  // namespace vesk
