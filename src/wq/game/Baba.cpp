/*
 * Animates the shopkeeper through frame changes on her eye and mouth clips, two blink timers and,
 * at her death, two tweens. Being added to the stage starts her sway and blinking; a click goes to
 * BabaMessage, which calls back into startTalk and stopTalk. The public talk, blink and frame
 * methods check deathFlag_ first, so once death has set it they change nothing.
 */
#include "wq/game/Baba.h"

#include <algorithm>
#include <string>

#include "Config.h"
#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/InputEvents.h"
#include "runtime/tween/TweenEngine.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/MouthAnimation.h"

namespace wq {

Baba* Baba::instance_ = nullptr;

namespace {

const rt::ArtPart<rt::Clip> FACE{"face"};
const rt::ArtPart<rt::Clip> EYE{"face.eye", {.frames = {Baba::EYE_OPEN, Baba::EYE_CLOSED}}};
const rt::ArtPart<rt::Clip> MOUTH{"face.mouth", {.frames = {Baba::MOUTH_CLOSED, Baba::MOUTH_TALK, Baba::MOUTH_GRIN}}};
// The path comes out as "face.mouth.paku". It is built from MOUTH.path, so this constant must stay
// below MOUTH: constants in one file are initialised in the order they are defined.
const rt::ArtPart<MouthAnimation> TALKING{MOUTH.path + "." + Baba::PAKU, {.onFrame = Baba::MOUTH_TALK}};

}  // namespace

rt::ArtDeclaration Baba::art() { return {SYMBOL, {FACE, EYE, MOUTH, TALKING}, {}, {LABEL_NORMAL}}; }

Baba::Baba(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol),
      blinkTimer_(BLINK_INTERVAL_MS),
      blinkTimer2_(BLINK_LENGTH_MS, 1) {
    face_ = requiredChild(FACE);
    eye_ = requiredChild(EYE);
    mouth_ = requiredChild(MOUTH);
    eye_->gotoAndStop(EYE_OPEN);
    mouth_->gotoAndStop(MOUTH_CLOSED);
    blinkTimer_.addEventListener(rt::Timer::TIMER, rt::Listener([this](rt::Event&) { onBlink(); }));
    blinkTimer2_.addEventListener(rt::Timer::TIMER, rt::Listener([this](rt::Event&) { onBlinkEnd(); }));
    // The target check lets only her own arrival through, not an event aimed at another object.
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener([this](rt::Event& e) {
                         if (e.target() == this) onAddedToStage();
                     }));
    addEventListener(rt::PointerEvent::CLICK, rt::Listener([this](rt::Event&) { onClick(); }));
    instance_ = this;
}

Baba::~Baba() {
    if (instance_ == this) instance_ = nullptr;
}

void Baba::startTalk() {
    if (deathFlag_) return;
    mouthChange(MOUTH_TALK);
    // This has to follow mouthChange, which switches repeating off for each mouth animation it
    // finds.
    if (auto paku = mouth_->child<MouthAnimation>(PAKU)) paku->setRepeating(true);
}

void Baba::stopTalk() {
    if (deathFlag_) return;
    mouth_->gotoAndStop(MOUTH_CLOSED);
}

void Baba::startBlink() {
    if (deathFlag_) return;
    // stopBlink may have cancelled the timer that reopens the eyes while they were shut, so they
    // are opened before blinking resumes.
    eye_->gotoAndStop(EYE_OPEN);
    blinkTimer_.start();
}

void Baba::stopBlink() {
    if (deathFlag_) return;
    blinkTimer_.stop();
    blinkTimer2_.stop();
}

void Baba::startAll() {
    if (deathFlag_) return;
    play();
    startBlink();
}

void Baba::stopAll() {
    if (deathFlag_) return;
    stop();
    stopTalk();
    stopBlink();
}

void Baba::eyeChange(int frame) {
    if (deathFlag_) return;
    eye_->gotoAndStop(frame);
}

// A mouth state that is a self-ending animation starts it from its first frame: the timeline
// keeps the instance, so a second visit would otherwise find it already at its end. Only
// startTalk makes it repeat.
void Baba::mouthChange(int frame) {
    if (deathFlag_) return;
    mouth_->gotoAndStop(frame);
    // The children are looked up after the frame change, so the loop meets the ones belonging to
    // the new frame. A frame without a MouthAnimation simply stays still.
    for (const auto& child : mouth_->children())
        if (auto animation = std::dynamic_pointer_cast<MouthAnimation>(child)) {
            animation->setRepeating(false);
            animation->gotoAndPlay(1);
        }
}

void Baba::death() {
    eye_->setVisible(false);
    auto self = shared_from_this();
    auto& tweens = rt::Runtime::current().tweens();
    tweens.addTween(self, {{"_color", WHITE}}, {.time = 1});
    // Her alpha is only watched from frame to frame: the end of the fade is made sure of, in
    // case the timeline hid its last steps.
    std::weak_ptr<rt::DisplayObject> weak = self;
    // The delay of 1 s and the fade of 5 s end about 6 s after the call. The callback then sets
    // deadAlpha_ to 0, and the next advanceTimeline applies it.
    tweens.addTween(self, {{"alpha", 0}}, {.time = 5, .delay = 1, .onComplete = [weak] {
                                               if (auto gone = weak.lock()) static_cast<Baba&>(*gone).deadAlpha_ = 0;
                                           }});
    deathFlag_ = true;
}

void Baba::advanceTimeline() {
    rt::Clip::advanceTimeline();
    if (!deathFlag_) return;
    // With a lowest alpha of 0.6 so far, a timeline that restored 1 is put back to 0.6, while a
    // tween step down to 0.5 becomes the new lowest.
    deadAlpha_ = std::min(deadAlpha_, alpha());
    setAlpha(deadAlpha_);
}

void Baba::onAddedToStage() {
    // Takes the pointer back when another instance was built since this one.
    instance_ = this;
    startAll();
}

void Baba::onClick() {
    if (deathFlag_) return;
    if (auto* bubble = BabaMessage::instance())
        bubble->start(std::string(Config::MES_RANDOM[vesk::random(static_cast<int>(Config::MES_RANDOM.size()))]));
}

void Baba::onBlink() {
    eye_->gotoAndStop(EYE_CLOSED);
    // The second timer is limited to one run, so it is reset before each new blink.
    blinkTimer2_.reset();
    blinkTimer2_.start();
}

void Baba::onBlinkEnd() { eye_->gotoAndStop(EYE_OPEN); }

void bindBabaSymbols(rt::Library& library) {
    const rt::Library* lib = &library;
    library.bindClass(Baba::SYMBOL, [lib] { return std::make_shared<Baba>(*lib); });
    library.bindClass(BabaMessage::SYMBOL, [lib] { return std::make_shared<BabaMessage>(*lib); });
    // `mouth` is captured by value because the factory runs after the loop has moved on; it points
    // to a string constant. `lib` is a plain pointer, so the library must outlive its factories.
    for (const char* mouth : {MouthAnimation::SYMBOL, MouthAnimation::GRIN_SYMBOL})
        library.bindClass(mouth, [lib, mouth] { return std::make_shared<MouthAnimation>(*lib, mouth); });
}

}  // namespace wq
