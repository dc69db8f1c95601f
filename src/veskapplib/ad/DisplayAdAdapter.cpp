/*
 * Passes banner and interstitial calls to the runtime's advert service and turns the notices that
 * come back into bus events. After construction, requests reach the service only when it reports
 * support; answers arrive through onNotice, which the constructor subscribes. The unit identifiers
 * and the banner type are static, so constructing another adapter overwrites them for all
 * instances.
 */
#include "veskapplib/ad/DisplayAdAdapter.h"

#include <exception>

#include "runtime/Runtime.h"
#include "runtime/platform/Log.h"
#include "veskapplib/ad/AdEventType.h"
#include "veskapplib/app/AppInfo.h"

namespace vesk {

namespace {

void traceError(const char* operation, const std::exception& e) { rt::Log::write(std::string(operation) + ": " + e.what()); }

}  // namespace

DisplayAdAdapter::DisplayAdAdapter(std::string bannerID, std::string interstitialID, bool testFlag)
    : service_(rt::Runtime::current().services().ads()) {
    // Stored before the support test, so both identifiers can be read even where adverts are
    // unsupported.
    bannerID_ = std::move(bannerID);
    interstitialID_ = std::move(interstitialID);
    bannerType_.reset();
    rt::Log::write("DisplayAdAdapter: advert service " + service_.version());
    // Without support no listener is subscribed, so this adapter then sends nothing to the bus.
    if (!service_.isSupported()) return;
    service_.initialize(bannerID_);
    service_.requestAdvertisingId();
    listener_ = std::make_shared<const rt::AdService::NoticeListener>([this](const rt::AdNotice& n) { onNotice(n); });
    service_.subscribe(listener_);
    if (testFlag) service_.registerTestDevice();
}

// The display service's four notices: a full-screen advert presented or dismissed, an advert
// received or failed to load. Only iOS reports the sound of a full-screen advert this way.
void DisplayAdAdapter::onNotice(const rt::AdNotice& n) {
    // RewardAdAdapter handles the video notices. Without this return a loaded video would also be
    // logged below as a received advert.
    if (n.format == rt::AdFormat::Reward) return;
    const bool interstitial = n.format == rt::AdFormat::Interstitial;
    switch (n.kind) {
        case rt::AdNoticeKind::Closed:
            if (!interstitial) return;
            // Dispatch is immediate, so listeners for the closing finish before those for the end
            // of sound are called.
            AdEventType::dispatch(AdEventType::INTERSTITIAL_AD_CLOSED);
            if (AppInfo::isIOS()) AdEventType::dispatch(AdEventType::ON_AUDIO_FINISHED);
            return;
        case rt::AdNoticeKind::Shown:
            if (interstitial && AppInfo::isIOS()) AdEventType::dispatch(AdEventType::ON_AUDIO_STARTED);
            return;
        case rt::AdNoticeKind::Loaded:
            // Logged for banners as well; only an interstitial goes on to the bus.
            rt::Log::write("広告ロード成功");
            if (interstitial) AdEventType::dispatch(AdEventType::INST_RECEIVE_SUCCESS);
            return;
        case rt::AdNoticeKind::FailedToLoad:
            rt::Log::write("広告ロード失敗");
            if (interstitial) AdEventType::dispatch(AdEventType::INST_RECEIVE_FAILED);
            return;
        default: return;
    }
}

bool DisplayAdAdapter::isSupported() const { return service_.isSupported(); }

void DisplayAdAdapter::startBanner(const std::string& adType, const std::string& horizontalAlign,
                                   const std::string& verticalAlign, int offsetX, int offsetY) {
    if (!isSupported()) return;
    // Recorded before the request, so getBannerType names this size even if the service throws.
    bannerType_ = adType;
    try {
        service_.showBanner({adType, horizontalAlign, verticalAlign, offsetX, offsetY});
    } catch (const std::exception& e) {
        traceError("startBanner", e);
    }
}

void DisplayAdAdapter::setBannerVisivility(bool visible) {
    if (!isSupported()) return;
    try {
        service_.setBannerVisible(visible);
    } catch (const std::exception& e) {
        traceError("setBannerVisivility", e);
    }
}

void DisplayAdAdapter::bannerReload() {
    if (!isSupported()) return;
    try {
        service_.reloadBanner();
    } catch (const std::exception& e) {
        traceError("bannerReload", e);
    }
}

void DisplayAdAdapter::setBannerAdUnitID(const std::string& id) {
    if (!isSupported()) return;
    service_.setBannerUnitId(id);
}

bool DisplayAdAdapter::isInterstitialReady() const { return isSupported() && service_.isInterstitialReady(); }

void DisplayAdAdapter::showInterstitial() {
    if (!isSupported()) return;
    try {
        // An interstitial that is not ready is skipped without a trace line, and no load is
        // started. The caller must have cached one earlier, as BaseAdManager does after each show.
        if (service_.isInterstitialReady()) service_.showInterstitial();
    } catch (const std::exception& e) {
        traceError("showInterstitial", e);
    }
}

void DisplayAdAdapter::cacheInterstitial(const std::optional<std::string>& id) {
    if (!isSupported()) return;
    try {
        // A given id serves this load only and leaves interstitialID_ unchanged. An empty string
        // still counts as given, so the stored unit is used only for nullopt.
        service_.loadInterstitial(id.value_or(interstitialID_));
    } catch (const std::exception& e) {
        traceError("cacheInterstitial", e);
    }
}

}  // namespace vesk
