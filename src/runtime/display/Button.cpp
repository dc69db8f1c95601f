/*
 * Shows one of three looks as its only child and swaps it on press, release and roll-out through
 * show(). The hit look stays apart and serves only for bounds and hit tests.
 */
#include "runtime/display/Button.h"

#include "runtime/display/InputEvents.h"

namespace rt {

// Missing looks fall back: down to over, over to up. The order must match State, whose value is
// the index.
Button::Button(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
               std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit)
    : looks_{up, over ? over : up, down ? down : (over ? over : up)}, hit_(std::move(hit)) {
    setMouseChildren(false);
    setUseHandCursor(true);
    onPress_ = Listener([this](Event&) { show(State::Down); });
    onRelease_ = Listener([this](Event&) { show(State::Over); });
    onRollOut_ = Listener([this](Event&) { show(State::Up); });
    addEventListener(PointerEvent::PRESS, onPress_);
    addEventListener(PointerEvent::RELEASE, onRelease_);
    addEventListener(PointerEvent::ROLL_OUT, onRollOut_);
    show(State::Up);
}

void Button::show(State s) {
    state_ = s;
    auto& look = looks_[static_cast<int>(s)];
    // States may share a look; one already shown stays in place instead of being removed and added
    // again.
    if (numChildren() == 1 && getChildAt(0) == look) return;
    removeChildren();
    if (look) addChild(look);
}

// The hit look is kept out of the tree, so its top-of-tree space is this button's space.
Rect Button::contentBounds() const { return hit_ ? hit_->getBounds(nullptr) : Rect{}; }

bool Button::hitsContent(Point p) const { return hit_ && hit_->hitTestPoint(p.x, p.y, true); }

}  // namespace rt
