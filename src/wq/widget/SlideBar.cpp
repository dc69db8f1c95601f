/*
 * A slider that stores no value of its own: the knob's x is the state, and getValue divides it by
 * the track's width. A press places the knob and puts move and release listeners on the stage, so
 * the drag continues outside the bar until the release removes them. Listeners for the change
 * event run after the knob has moved, so they read the new value.
 */
#include "wq/widget/SlideBar.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/display/InputEvents.h"
#include "runtime/display/Stage.h"
#include "veskapplib/global/LGlobal.h"

namespace wq {

SlideBar::SlideBar(const std::string& symbol) : rt::Clip(symbol), thumb_(part("thumb")), gauge_(part("gauge")) {
    // getValue divides by this width, so zero is refused here.
    if (gauge_->width() <= 0)
        throw std::invalid_argument("slide bar '" + symbol + "': its 'gauge' has no width");
    addEventListener(rt::PointerEvent::PRESS, pressListener_);
}

// The stage may outlive a bar destroyed in mid-drag, and these listeners call into the bar.
SlideBar::~SlideBar() { stopListeningOnStage(); }

std::shared_ptr<rt::DisplayObject> SlideBar::part(const char* name) const {
    auto p = getChildByName(name);
    if (!p) throw std::invalid_argument("slide bar '" + symbolName() + "' has no child '" + name + "'");
    return p;
}

double SlideBar::getValue() const { return thumb_->x() / gauge_->width(); }

void SlideBar::setValue(double value) {
    thumb_->setX(gauge_->width() * value);
    dispatchChange();
}

void SlideBar::onPress(rt::Event& e) {
    rt::Stage* stage = vesk::LGlobal::stage;
    if (!stage) throw std::logic_error("slide bar '" + symbolName() + "': LGlobal::stage is not set");
    dragging = true;
    placeThumb(e);
    if (downFunction) downFunction();
    // Clears listeners left by a press whose release never arrived, before the pointer to their
    // stage is overwritten.
    stopListeningOnStage();
    listeningStage_ = stage;
    listeningStage_->addEventListener(rt::PointerEvent::MOVE, stageMoveListener_);
    listeningStage_->addEventListener(rt::PointerEvent::RELEASE, stageReleaseListener_);
}

void SlideBar::onStageMove(rt::Event& e) {
    if (dragging) placeThumb(e);
}

void SlideBar::onStageRelease(rt::Event&) {
    dragging = false;
    if (upFunction) upFunction();
    stopListeningOnStage();
}

void SlideBar::stopListeningOnStage() {
    if (!listeningStage_) return;
    listeningStage_->removeEventListener(rt::PointerEvent::MOVE, stageMoveListener_);
    listeningStage_->removeEventListener(rt::PointerEvent::RELEASE, stageReleaseListener_);
    listeningStage_ = nullptr;
}

// Sent even when the knob stays where it was (a press on it, a drag beyond an end).
void SlideBar::placeThumb(rt::Event& e) {
    const auto& p = e.as<rt::PointerEvent>();
    // The bar's own coordinates start at the track's left end. On a track 200 wide, a local x of
    // 250 puts the knob at 200, value 1, and -10 puts it at 0.
    const rt::Point local = globalToLocal({p.stageX(), p.stageY()});
    thumb_->setX(std::clamp(local.x, 0.0, gauge_->width()));
    thumb_->setY(0);
    dispatchChange();
}

void SlideBar::dispatchChange() {
    rt::Event change(CHANGE_VOLUE);
    dispatchEvent(change);
}

}  // namespace wq
