/*
 * Draws adverts from the asset library into an overlay on the stage and plays the load and show
 * cycle of an advert service with timers. Each of three slots has a loading timer; when it
 * completes, the arrival handler checks the library, may fail by chance and start the slot's retry
 * timer, and reports through notify. A banner is placed as it arrives, while a full-screen advert
 * only marks its slot ready until a show call. One full-screen advert is up at a time, and
 * closeFullScreen takes it down and reports the outcome.
 */
#include "runtime/services/desktop/HouseAdService.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Container.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Random.h"

namespace rt {

namespace {

// The adverts' parts; an advert without one goes without it.
const ArtPart<DisplayObject> CLOSE_BUTTON{"closeBtn"};
const ArtPart<DisplayObject> WAITING{"waiting"};
const ArtPart<TextField> COUNTDOWN{"waiting.countdown"};
const ArtPart<DisplayObject> DONE{"done"};

// Gives null for an advert that is not a container, as it cannot have named parts. Callers test
// the result before using it.
template <class T>
std::shared_ptr<T> partOf(const DisplayObject& advert, const ArtPart<T>& part) {
    auto* c = dynamic_cast<const Container*>(&advert);
    return c ? c->child(part) : nullptr;
}

// A banner's box in stage units: the size's own box, shrunk to fit the stage's width.
std::pair<double, double> bannerBox(const std::string& size, double stageWidth) {
    double w, h;
    if (size == AdService::SMART_BANNER) {
        w = stageWidth;
        h = HouseAdService::BANNER_ART_HEIGHT;
    } else if (size == AdService::BANNER) {
        w = 320;
        h = 50;
    } else if (size == AdService::IAB_LEADERBOARD) {
        w = 728;
        h = 90;
    } else {
        throw std::invalid_argument("house adverts: unknown banner size \"" + size + "\"");
    }
    // Shrinks but never enlarges: a 728 by 90 leaderboard on a stage 364 wide gets 0.5 and becomes
    // 364 by 45, while on a stage 1000 wide it keeps its size.
    const double fit = std::min(1.0, stageWidth / w);
    return {w * fit, h * fit};
}

}  // namespace

// Builds the overlay and wires every timer to its handler; no load starts here. The countdown
// ticks once per second of video and at least once, so a videoSeconds of 0 counts as 1.
HouseAdService::HouseAdService(Runtime& runtime, Settings settings)
    : runtime_(runtime),
      settings_(settings),
      overlay_(std::make_shared<Container>()),
      bannerSlot_(runtime.timers(), settings),
      interstitial_(runtime.timers(), settings),
      reward_(runtime.timers(), settings),
      countdown_(runtime.timers(), 1000, std::max(1, settings.videoSeconds)) {
    overlay_->setName("houseAds");
    keepOnTop_ = Listener([this](Event&) { keepOnTop(); });
    overlay_->addEventListener(Event::ENTER_FRAME, keepOnTop_);
    runtime.stage().addChild(overlay_);

    bannerSlot_.arrived = Listener([this](Event&) { bannerArrived(); });
    interstitial_.arrived =
        Listener([this](Event&) { fullScreenArrived(interstitial_, AdFormat::Interstitial, INTERSTITIAL_SYMBOL); });
    reward_.arrived = Listener([this](Event&) { fullScreenArrived(reward_, AdFormat::Reward, VIDEO_SYMBOL); });
    // The slots differ only in their arrived handler, which therefore has to be set before this
    // loop attaches it.
    for (Slot* s : {&bannerSlot_, &interstitial_, &reward_}) {
        s->loading.addEventListener(Timer::TIMER_COMPLETE, s->arrived);
        // The handler keeps the slot's address, which holds because the slots are members of this
        // service.
        s->retryDue = Listener([this, s](Event&) { startLoading(*s); });
        s->retry.addEventListener(Timer::TIMER_COMPLETE, s->retryDue);
    }

    countdownTicked_ = Listener([this](Event&) { countdownTick(); });
    // Reported as the video closes: see closeFullScreen.
    countdownEnded_ = Listener([this](Event&) {
        // fullScreen_ is set whenever this runs: showReward opens the video before it starts the
        // countdown, and closeFullScreen resets the countdown.
        watchedToEnd_ = true;
        if (auto waiting = partOf(*fullScreen_, WAITING)) waiting->setVisible(false);
        if (auto done = partOf(*fullScreen_, DONE)) done->setVisible(true);
    });
    countdown_.addEventListener(Timer::TIMER, countdownTicked_);
    countdown_.addEventListener(Timer::TIMER_COMPLETE, countdownEnded_);
    closeClicked_ = Listener([this](Event&) { closeFullScreen(); });
}

// Names, for each symbol, the parts that partOf looks up in it, so a part added to one belongs in
// the other too.
std::vector<ArtDeclaration> HouseAdService::art() {
    return {{BANNER_SYMBOL},
            {INTERSTITIAL_SYMBOL, {CLOSE_BUTTON}},
            {VIDEO_SYMBOL, {CLOSE_BUTTON, WAITING, COUNTDOWN, DONE}}};
}

HouseAdService::~HouseAdService() {
    // The stage shares ownership of the overlay, so without this the adverts would stay on it
    // after the service is gone.
    if (Container* parent = overlay_->parent()) parent->removeChild(overlay_.get());
}

// Whatever joins the stage after the overlay (the game's root, added once the services exist)
// would cover the adverts; they belong above everything.
void HouseAdService::keepOnTop() {
    Container* parent = overlay_->parent();
    // Checked on each frame, but the overlay moves only when something lies above it: among 3
    // children the top index is 2, so an overlay at index 1 is added again to come last.
    if (parent && parent->getChildIndex(overlay_.get()) != parent->numChildren() - 1) parent->addChild(overlay_);
}

void HouseAdService::initialize(const std::string&) { Log::write("house adverts: drawn locally, no network"); }

// ---- loading ---------------------------------------------------------------------------------

// A load asked for while a retry waits starts now, in its place.
void HouseAdService::startLoading(Slot& slot) {
    slot.retry.reset();
    // A load under way is left to finish, since restarting it at each request would keep putting
    // off its arrival.
    if (slot.loading.running()) return;
    slot.loading.reset();
    slot.loading.start();
}

// Decides whether an advert arrives once its loading time is over: nullopt means it does, and a
// text says why not. Only the failure by chance starts the retry timer; a symbol the library lacks
// is reported without another try.
std::optional<std::string> HouseAdService::loadFailure(Slot& slot, const char* symbol) {
    try {
        if (!runtime_.library().has(symbol)) return std::string("the asset library has no '") + symbol + "'";
    } catch (const std::logic_error& e) {
        // Becomes the detail of the FailedToLoad notice, so the exception does not escape into the
        // timer that called the handler.
        return e.what();
    }
    // The advert arrives when the roll reaches failureChance: at 0.25, a roll of 0.1 fails and one
    // of 0.25 succeeds.
    if (Random::uniform01() >= settings_.failureChance) return std::nullopt;
    slot.retry.reset();
    slot.retry.start();
    return "no advert to show";
}

void HouseAdService::bannerArrived() {
    if (const auto failure = loadFailure(bannerSlot_, BANNER_SYMBOL)) {
        notify({AdFormat::Banner, AdNoticeKind::FailedToLoad, *failure});
        return;
    }
    // The old banner goes only now that its successor has arrived, so it stays up during a reload
    // and after a failed one.
    if (banner_) overlay_->removeChild(banner_.get());
    banner_ = runtime_.library().create(BANNER_SYMBOL);
    banner_->setName("houseBanner");
    // Index 0 puts the banner beneath a full-screen advert that is already up.
    overlay_->addChildAt(banner_, 0);
    // This needs bannerRequest_, which is set by now: showBanner stores it before loading, and
    // reloadBanner refuses to load without it.
    placeBanner();
    notify({AdFormat::Banner, AdNoticeKind::Loaded, ""});
}

void HouseAdService::fullScreenArrived(Slot& slot, AdFormat format, const char* symbol) {
    const auto failure = loadFailure(slot, symbol);
    slot.ready = !failure;
    notify({format, failure ? AdNoticeKind::FailedToLoad : AdNoticeKind::Loaded, failure.value_or("")});
}

// ---- banner ----------------------------------------------------------------------------------

void HouseAdService::showBanner(const BannerRequest& request) {
    bannerBox(request.size, runtime_.stage().stageWidth());  // throws for an unknown size
    const auto& h = request.horizontalAlign;
    const auto& v = request.verticalAlign;
    if (h != ALIGN_LEFT && h != ALIGN_CENTER && h != ALIGN_RIGHT)
        throw std::invalid_argument("house adverts: unknown horizontal alignment \"" + h + "\"");
    if (v != ALIGN_TOP && v != ALIGN_BOTTOM)
        throw std::invalid_argument("house adverts: unknown vertical alignment \"" + v + "\"");
    // Reached only when the size and both alignments are known, so a rejected request leaves the
    // earlier one and its banner as they were.
    bannerRequest_ = request;
    bannerVisible_ = true;
    if (banner_)
        placeBanner();
    else
        startLoading(bannerSlot_);
}

void HouseAdService::placeBanner() {
    const Stage& stage = runtime_.stage();
    const auto [w, h] = bannerBox(bannerRequest_->size, stage.stageWidth());
    // The smaller ratio fits the whole art into the box without distorting it.
    const double scale = std::min(w / BANNER_ART_WIDTH, h / BANNER_ART_HEIGHT);
    const double artW = BANNER_ART_WIDTH * scale, artH = BANNER_ART_HEIGHT * scale;
    double x = 0, y = 0;
    // Left and top keep the 0. On a stage 1024 by 768, a 320 by 50 box gets x = 352 when centred
    // and 704 at the right, and y = 718 at the bottom.
    if (bannerRequest_->horizontalAlign == ALIGN_CENTER) x = (stage.stageWidth() - w) / 2;
    if (bannerRequest_->horizontalAlign == ALIGN_RIGHT) x = stage.stageWidth() - w;
    if (bannerRequest_->verticalAlign == ALIGN_BOTTOM) y = stage.stageHeight() - h;
    banner_->setScale(scale);
    // Centres the art in its box: art 300 wide in a box of 320 moves 10 to the right. The offsets
    // are added unscaled, as they are in stage units already.
    banner_->setPosition(x + (w - artW) / 2 + bannerRequest_->offsetX, y + (h - artH) / 2 + bannerRequest_->offsetY);
    banner_->setVisible(bannerVisible_);
}

void HouseAdService::setBannerVisible(bool visible) {
    if (!bannerRequest_) throw std::runtime_error("house adverts: no banner was started");
    // Kept even while no banner is up: placeBanner applies it when one arrives. The next
    // showBanner sets it back to true.
    bannerVisible_ = visible;
    if (banner_) banner_->setVisible(visible);
}

void HouseAdService::reloadBanner() {
    if (!bannerRequest_) throw std::runtime_error("house adverts: no banner was started");
    startLoading(bannerSlot_);
}

// ---- full-screen adverts ---------------------------------------------------------------------

void HouseAdService::loadInterstitial(const std::string&) {
    // An interstitial that waits is kept. Loading again could lose it, because a failed arrival
    // clears ready.
    if (!interstitial_.ready) startLoading(interstitial_);
}

void HouseAdService::showInterstitial() {
    if (!interstitial_.ready) return;
    // Thrown before ready is cleared, so the loaded interstitial can still be shown later.
    if (fullScreen_) throw std::runtime_error("house adverts: a full-screen advert is already up");
    interstitial_.ready = false;
    fullScreenFormat_ = AdFormat::Interstitial;
    openFullScreen(INTERSTITIAL_SYMBOL);
    notify({AdFormat::Interstitial, AdNoticeKind::Shown, ""});
}

// Only stores the choice, which closeFullScreen reads; the first video has to be asked for with
// loadReward.
void HouseAdService::startRewarded(const std::string&, bool autoLoadNext) { autoLoadNextVideo_ = autoLoadNext; }

void HouseAdService::loadReward() {
    if (!reward_.ready) startLoading(reward_);
}

// Both refusals are sent as notices and change nothing, so a video that was ready stays ready.
void HouseAdService::showReward() {
    if (!reward_.ready) {
        notify({AdFormat::Reward, AdNoticeKind::FailedToShow, "no video is loaded"});
        return;
    }
    if (fullScreen_) {
        notify({AdFormat::Reward, AdNoticeKind::FailedToShow, "a full-screen advert is already up"});
        return;
    }
    reward_.ready = false;
    fullScreenFormat_ = AdFormat::Reward;
    watchedToEnd_ = false;
    auto video = openFullScreen(VIDEO_SYMBOL);
    countdownText_ = partOf(*video, COUNTDOWN);
    if (auto done = partOf(*video, DONE)) done->setVisible(false);
    countdown_.reset();
    countdown_.start();
    // The first tick is a second away, so the starting number is written here: with 15 seconds, 15
    // - 0 gives "15", and at a count of 3 the text is "12".
    countdownTick();
    notify({AdFormat::Reward, AdNoticeKind::Shown, ""});
}

void HouseAdService::countdownTick() {
    if (countdownText_)
        countdownText_->setText(std::to_string(std::max(0, countdown_.repeatCount() - countdown_.currentCount())));
}

void HouseAdService::showMediationTestScreen() { Log::write("house adverts: no mediation, no test screen"); }

// Callers set fullScreenFormat_ first, since closeFullScreen picks its notices by it.
std::shared_ptr<DisplayObject> HouseAdService::openFullScreen(const char* symbol) {
    fullScreen_ = runtime_.library().create(symbol);
    fullScreen_->setName("houseFullScreen");
    if (auto close = partOf(*fullScreen_, CLOSE_BUTTON))
        close->addEventListener(PointerEvent::CLICK, closeClicked_);
    overlay_->addChild(fullScreen_);
    return fullScreen_;
}

void HouseAdService::closeFullScreen() {
    if (!fullScreen_) return;
    overlay_->removeChild(fullScreen_.get());
    // Cleared before any notice goes out, so a listener may show the next advert from within its
    // notice without being told that one is already up.
    fullScreen_.reset();
    countdownText_.reset();
    if (fullScreenFormat_ == AdFormat::Interstitial) {
        notify({AdFormat::Interstitial, AdNoticeKind::Closed, ""});
        return;
    }
    // A video closed early must not run on to TIMER_COMPLETE, whose handler uses fullScreen_.
    countdown_.reset();
    // The outcome goes out before Closed, so a listener already knows it when the advert is
    // reported gone.
    notify({AdFormat::Reward, watchedToEnd_ ? AdNoticeKind::Completed : AdNoticeKind::Incomplete, ""});
    notify({AdFormat::Reward, AdNoticeKind::Closed, ""});
    // If a listener has already asked for the next video, its load simply goes on, as startLoading
    // leaves a running timer alone.
    if (autoLoadNextVideo_) loadReward();
}

}  // namespace rt
