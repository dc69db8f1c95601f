#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// Which kind of advert a notice is about.
enum class AdFormat { Banner, Interstitial, Reward };

// What an advert service reports, for any format.
enum class AdNoticeKind {
    Loaded,        // an advert arrived and waits to be shown
    FailedToLoad,  // `detail` says why
    Shown,         // a full-screen advert came up
    Clicked,
    Closed,        // a full-screen advert went away
    Completed,     // a rewarded video was watched to its end
    Incomplete,    // a rewarded video was closed before its end
    FailedToShow,  // `detail` says why
    AudioStarted,
    AudioFinished,
};

struct AdNotice {
    AdFormat format;
    AdNoticeKind kind;
    std::string detail;
};

// For trace lines: "interstitial loaded", "reward completed", ...
std::string describe(const AdNotice& notice);

// Where a banner goes: a size name, an alignment on the screen and an offset in stage units.
struct BannerRequest {
    std::string size;
    std::string horizontalAlign;
    std::string verticalAlign;
    int offsetX = 0;
    int offsetY = 0;
};

// The seam to an advert service: banners, interstitials and rewarded videos. The display part
// (banner, interstitial) and the rewarded-video part are one service here; a phone backend may
// front two SDKs. Operations that fail may throw std::exception; callers catch what the
// platform may throw. Nothing is drawn or loaded before the matching call.
class AdService {
public:
    // Banner sizes.
    static constexpr const char* SMART_BANNER = "SMART_BANNER";
    static constexpr const char* BANNER = "BANNER";
    static constexpr const char* IAB_LEADERBOARD = "IAB_LEADERBOARD";
    // Banner alignments.
    static constexpr const char* ALIGN_LEFT = "left";
    static constexpr const char* ALIGN_CENTER = "center";
    static constexpr const char* ALIGN_RIGHT = "right";
    static constexpr const char* ALIGN_TOP = "top";
    static constexpr const char* ALIGN_BOTTOM = "bottom";

    using NoticeListener = std::function<void(const AdNotice&)>;

    virtual ~AdService() = default;

    // False: the device or build has no advert service; every other call may then do nothing.
    virtual bool isSupported() const = 0;
    virtual std::string version() const = 0;

    // Display adverts.
    virtual void initialize(const std::string& bannerUnitId) = 0;
    virtual void requestAdvertisingId() = 0;
    virtual void registerTestDevice() = 0;
    // Loads a banner and shows it where asked once it arrives; a banner already shown moves.
    virtual void showBanner(const BannerRequest& request) = 0;
    virtual void setBannerVisible(bool visible) = 0;
    virtual void reloadBanner() = 0;
    virtual void setBannerUnitId(const std::string& unitId) = 0;
    // Loads without showing; an empty unit means the service's default.
    virtual void loadInterstitial(const std::string& unitId) = 0;
    virtual bool isInterstitialReady() const = 0;
    // Shows the loaded interstitial; nothing happens when none waits.
    virtual void showInterstitial() = 0;

    // Rewarded videos. With `autoLoadNext` the service loads the next video itself after one
    // was shown.
    virtual void startRewarded(const std::string& publisherId, bool autoLoadNext) = 0;
    virtual void loadReward() = 0;
    virtual bool isRewardReady() const = 0;
    // Shows the loaded video; without one it reports Reward FailedToShow.
    virtual void showReward() = 0;
    virtual void showMediationTestScreen() = 0;

    // Notices go to the live listeners at once, in subscription order. Only a weak reference
    // is kept: a subscription ends when its owner drops the listener, so neither side has to
    // outlive the other. Subscribing the same listener twice changes nothing.
    void subscribe(const std::shared_ptr<const NoticeListener>& listener);

protected:
    void notify(const AdNotice& notice);

private:
    std::vector<std::weak_ptr<const NoticeListener>> listeners_;
};

}  // namespace rt
