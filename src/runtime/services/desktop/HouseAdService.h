#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/services/AdService.h"
#include "runtime/time/Timer.h"

namespace rt {

class Container;
struct ArtDeclaration;
class DisplayObject;
class Runtime;
class TextField;

// The desktop's advert service: our own "house" adverts drawn from the asset library, never
// touching a network. A banner strip, a full-screen interstitial with a close button, and a
// rewarded "video" of a few seconds with a countdown. A video that ran to its end reports its
// completion as it is closed, once it has left the screen, so whatever the game opens for it
// comes up over the game and not under the video. Every load takes a moment on the runtime's
// timers and may find nothing, as a real service's does; such a load is tried again by itself
// after a pause. The adverts lie in an overlay on the stage above the game.
class HouseAdService : public AdService {
public:
    struct Settings {
        double loadDelayMs = 1200;
        int videoSeconds = 5;
        // The chance that a load finds nothing to show, drawn once a load from the program's one
        // engine (rt::Random), so a seeded run repeats with its adverts.
        double failureChance = 0.1;
        // The pause after a load that found nothing before the next try starts by itself.
        double retryDelayMs = 3000;
    };

    // The art, bound by name. The two full-screen symbols hold a button "closeBtn"; the video
    // also a text "countdown" (seconds left) inside "waiting", and "done" (hidden until the end).
    static constexpr const char* BANNER_SYMBOL = "HouseAdBanner";
    static constexpr const char* INTERSTITIAL_SYMBOL = "HouseAdInterstitial";
    static constexpr const char* VIDEO_SYMBOL = "HouseAdVideo";
    static std::vector<ArtDeclaration> art();
    // The banner art's own size, in stage units.
    static constexpr double BANNER_ART_WIDTH = 480;
    static constexpr double BANNER_ART_HEIGHT = 60;

    // Puts its overlay on the runtime's stage at once.
    HouseAdService(Runtime& runtime, Settings settings);
    ~HouseAdService() override;
    HouseAdService(const HouseAdService&) = delete;
    HouseAdService& operator=(const HouseAdService&) = delete;

    bool isSupported() const override { return true; }
    std::string version() const override { return "house 1.0"; }

    void initialize(const std::string& bannerUnitId) override;
    // House adverts have no advertising identifier and bill nobody: nothing to do.
    void requestAdvertisingId() override {}
    void registerTestDevice() override {}
    // Throws std::invalid_argument for an unknown size or alignment.
    void showBanner(const BannerRequest& request) override;
    // Both throw std::runtime_error before the first showBanner.
    void setBannerVisible(bool visible) override;
    void reloadBanner() override;
    // House adverts have no units.
    void setBannerUnitId(const std::string&) override {}
    void loadInterstitial(const std::string& unitId) override;
    bool isInterstitialReady() const override { return interstitial_.ready; }
    // Throws std::runtime_error while another full-screen advert is up.
    void showInterstitial() override;
    void startRewarded(const std::string& publisherId, bool autoLoadNext) override;
    void loadReward() override;
    bool isRewardReady() const override { return reward_.ready; }
    void showReward() override;
    // There is no mediation behind house adverts; says so in the log.
    void showMediationTestScreen() override;

    // The chance for the loads from now on: 1 makes every load find nothing, 0 none.
    void setFailureChance(double chance) { settings_.failureChance = chance; }

    // The overlay's container (on the stage, kept above everything else there).
    const std::shared_ptr<Container>& overlay() const { return overlay_; }
    // The full-screen advert now up, or null.
    const std::shared_ptr<DisplayObject>& fullScreen() const { return fullScreen_; }
    // The banner on show (visible or hidden), or null before one arrived.
    const std::shared_ptr<DisplayObject>& banner() const { return banner_; }

private:
    // One advert being loaded, waiting to be shown, or waiting to be tried again.
    struct Slot {
        Slot(TimerQueue& queue, const Settings& s)
            : loading(queue, s.loadDelayMs, 1), retry(queue, s.retryDelayMs, 1) {}
        Timer loading;
        Timer retry;
        Listener arrived, retryDue;
        bool ready = false;
    };

    void startLoading(Slot& slot);
    // Why the load finds nothing, or nothing when the advert arrived. A load that merely found
    // nothing has its next try scheduled; missing art would never arrive, so it is not tried again.
    std::optional<std::string> loadFailure(Slot& slot, const char* symbol);
    void bannerArrived();
    void fullScreenArrived(Slot& slot, AdFormat format, const char* symbol);
    void placeBanner();
    std::shared_ptr<DisplayObject> openFullScreen(const char* symbol);
    void closeFullScreen();
    void countdownTick();
    void keepOnTop();

    Runtime& runtime_;
    Settings settings_;
    std::shared_ptr<Container> overlay_;
    Listener keepOnTop_;

    Slot bannerSlot_;
    std::optional<BannerRequest> bannerRequest_;
    bool bannerVisible_ = true;
    std::shared_ptr<DisplayObject> banner_;

    Slot interstitial_;
    Slot reward_;
    bool autoLoadNextVideo_ = false;

    std::shared_ptr<DisplayObject> fullScreen_;
    AdFormat fullScreenFormat_ = AdFormat::Interstitial;
    Listener closeClicked_;
    Timer countdown_;
    Listener countdownTicked_, countdownEnded_;
    std::shared_ptr<TextField> countdownText_;
    bool watchedToEnd_ = false;
};

}  // namespace rt
