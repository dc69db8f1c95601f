#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/services/AdService.h"
#include "veskapplib/ad/IBanner.h"
#include "veskapplib/ad/IInterstitial.h"

namespace vesk {

// The banner and the interstitials, over the runtime's advert service. Every operation but
// setInterstitialUnitID does nothing (or answers false) when the service is unsupported;
// errors the service raises are written to the trace and otherwise ignored.
class DisplayAdAdapter : public IInterstitial, public IBanner {
public:
    // With `testFlag` the device registers as a test device (never in the game).
    DisplayAdAdapter(std::string bannerID, std::string interstitialID, bool testFlag);
    DisplayAdAdapter(const DisplayAdAdapter&) = delete;
    DisplayAdAdapter& operator=(const DisplayAdAdapter&) = delete;

    // Class-level, as there is one adapter; a new adapter starts them afresh.
    static const std::string& bannerID() { return bannerID_; }
    static const std::string& interstitialID() { return interstitialID_; }

    // IBanner
    void startBanner(const std::string& adType, const std::string& horizontalAlign, const std::string& verticalAlign,
                     int offsetX = 0, int offsetY = 0) override;
    void setBannerVisivility(bool visible) override;
    void bannerReload() override;
    bool isSupported() const override;
    std::optional<std::string> getBannerType() const override { return bannerType_; }
    void setBannerAdUnitID(const std::string& id) override;

    // IInterstitial
    bool isInterstitialReady() const override;
    void showInterstitial() override;
    void cacheInterstitial(const std::optional<std::string>& id = std::nullopt) override;
    void setInterstitialUnitID(const std::string& id) override { interstitialID_ = id; }

private:
    void onNotice(const rt::AdNotice& notice);

    static inline std::string bannerID_;
    static inline std::string interstitialID_;
    static inline std::optional<std::string> bannerType_;

    rt::AdService& service_;
    std::shared_ptr<const rt::AdService::NoticeListener> listener_;
};

}  // namespace vesk
