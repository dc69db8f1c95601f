/*
 * Runs rewarded videos on the runtime's advert service and translates its notices into bus events.
 * Calls that load or show something go through guarded, which turns an exception into a trace
 * line; outcomes come back through onNotice, subscribed only when the service is supported. The
 * banner operations share one fixed bottom banner.
 */
#include "veskapplib/ad/RewardAdAdapter.h"

#include <exception>

#include "runtime/Runtime.h"
#include "runtime/platform/Log.h"
#include "veskapplib/ad/AdEventType.h"

namespace vesk {

namespace {

// Catches only exceptions derived from std::exception; other types still reach the caller. Nothing
// is returned, so a caller cannot tell that the call failed.
template <class F>
void guarded(const char* operation, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        rt::Log::write(std::string(operation) + ": " + e.what());
    }
}

}  // namespace

RewardAdAdapter::RewardAdAdapter(const std::string& publisherID) : service_(rt::Runtime::current().services().ads()) {
    if (!service_.isSupported()) return;
    service_.startRewarded(publisherID, true);
    listener_ = std::make_shared<const rt::AdService::NoticeListener>([this](const rt::AdNotice& n) { onNotice(n); });
    service_.subscribe(listener_);
}

// Every video notice is traced first; the interstitial ones of this service only traced.
void RewardAdAdapter::onNotice(const rt::AdNotice& n) {
    if (n.format == rt::AdFormat::Banner) return;
    rt::Log::write("RewardAdAdapter: " + rt::describe(n));
    if (n.format != rt::AdFormat::Reward) return;
    switch (n.kind) {
        case rt::AdNoticeKind::Loaded: AdEventType::dispatch(AdEventType::REWARD_CACHED); break;
        case rt::AdNoticeKind::Completed: AdEventType::dispatch(AdEventType::REWARD_COMPLETED); break;
        case rt::AdNoticeKind::Closed: AdEventType::dispatch(AdEventType::REWARD_CLOSE); break;
        // Sent when a video fails to show. A failed load takes the default branch and reaches only
        // the trace.
        case rt::AdNoticeKind::FailedToShow: AdEventType::dispatch(AdEventType::REWARD_FAIL_TO_LOAD); break;
        // DisplayAdAdapter sends the same two sound events for interstitials on iOS, so a listener
        // cannot tell from the name which format is playing.
        case rt::AdNoticeKind::AudioStarted: AdEventType::dispatch(AdEventType::ON_AUDIO_STARTED); break;
        case rt::AdNoticeKind::AudioFinished: AdEventType::dispatch(AdEventType::ON_AUDIO_FINISHED); break;
        default: break;  // incomplete, shown, clicked, fetch failed: the trace says it
    }
}

bool RewardAdAdapter::isSupported() const { return service_.isSupported(); }

void RewardAdAdapter::fetchReward() {
    if (isSupported()) guarded("fetchReward", [&] { service_.loadReward(); });
}

bool RewardAdAdapter::isRewardAvailable() const { return isSupported() && service_.isRewardReady(); }

void RewardAdAdapter::showReward() {
    if (isSupported()) guarded("showReward", [&] { service_.showReward(); });
}

void RewardAdAdapter::showBannerAtBottom() {
    guarded("banner", [&] {
        service_.showBanner({rt::AdService::SMART_BANNER, rt::AdService::ALIGN_CENTER, rt::AdService::ALIGN_BOTTOM});
    });
}

void RewardAdAdapter::startBanner(const std::string&, const std::string&, const std::string&, int, int) {
    showBannerAtBottom();
}

// Showing makes a new banner request instead of revealing a hidden banner; only hiding uses the
// service's visibility switch.
void RewardAdAdapter::setBannerVisivility(bool visible) {
    if (visible)
        showBannerAtBottom();
    else
        guarded("banner", [&] { service_.setBannerVisible(false); });
}

// The same request as startBanner; the service's own reload is not called.
void RewardAdAdapter::bannerReload() { showBannerAtBottom(); }

bool RewardAdAdapter::isInterstitialReady() const { return service_.isInterstitialReady(); }

void RewardAdAdapter::showInterstitial() {
    guarded("showInterstitial", [&] { service_.showInterstitial(); });
}

void RewardAdAdapter::cacheInterstitial(const std::optional<std::string>&) {
    guarded("cacheInterstitial", [&] { service_.loadInterstitial(""); });
}

void RewardAdAdapter::rewardTest() { service_.showMediationTestScreen(); }

}  // namespace vesk
