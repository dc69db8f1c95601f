/*
 * Shows one message at a time as a chain of two tweens: the drop's completion calls fadeOut, whose
 * own completion hides the bubble. The shopkeeper's mouth moves during the drop and stops as the
 * fade begins. Both animations work from positions stored at construction.
 */
#include "wq/game/BabaMessage.h"

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/TweenEngine.h"
#include "vesktoolbox/utils/TextFieldUtils.h"
#include "wq/game/Baba.h"

namespace wq {

BabaMessage* BabaMessage::instance_ = nullptr;

namespace {

const rt::ArtPart<rt::TextField> TXT{"txt"};

}  // namespace

rt::ArtDeclaration BabaMessage::art() { return {SYMBOL, {TXT}}; }

BabaMessage::BabaMessage(const rt::Library& library, const std::string& symbol) : rt::Clip(library, symbol) {
    txt_ = requiredChild(TXT);
    baseY_ = y();
    baseTextY_ = txt_->y();
    setVisible(false);
    instance_ = this;
}

BabaMessage::~BabaMessage() {
    if (instance_ == this) instance_ = nullptr;
}

void BabaMessage::start(const std::string& text) {
    Baba* baba = Baba::instance();
    if (baba && baba->deathFlag()) return;
    auto& tweens = rt::Runtime::current().tweens();
    // A drop or fade still running would go on moving or hiding the new message, so it is removed
    // before position and alpha are reset.
    tweens.removeTweens(this);
    setY(baseY_);
    if (baba) baba->startTalk();
    setVisible(true);
    setAlpha(1);
    txt_->setText(text);
    // Centring starts from the stored top, not the current one, so successive messages don't build
    // on each other's offset.
    vesk::setTextFieldVerticalCenter(*txt_, baseTextY_);
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    // A baseY_ of 100 ends at 150.
    tweens.addTween(shared_from_this(), {{"y", baseY_ + DROP}},
                    {.time = DROP_SECONDS, .transition = "easeOutElastic", .onComplete = [weak] {
                         if (auto self = weak.lock()) static_cast<BabaMessage&>(*self).fadeOut();
                     }});
}

void BabaMessage::fadeOut() {
    if (Baba* baba = Baba::instance()) baba->stopTalk();
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    rt::Runtime::current().tweens().addTween(shared_from_this(), {{"alpha", 0}},
                                             {.time = FADE_SECONDS, .onComplete = [weak] {
                                                  if (auto self = weak.lock()) self->setVisible(false);
                                              }});
}

}  // namespace wq
