#include "veskapplib/button/AdvancedButton.h"

#include "runtime/display/InputEvents.h"

namespace vesk {

AdvancedButton::AdvancedButton(std::string id, int pushedTimeThreshold)
    : MovieProcess(std::move(id)), pushedTimeThreshold(pushedTimeThreshold) {
    setUp();
}

AdvancedButton::AdvancedButton(const std::string& symbol, std::string id, int pushedTimeThreshold)
    : MovieProcess(symbol, std::move(id)), pushedTimeThreshold(pushedTimeThreshold) {
    setUp();
}

// Subscribed directly rather than through the listener record, so a press is still heard while
// the process is paused. The timeline stays still until a user starts it (animated arrows). A
// pointer over it shows the hand.
void AdvancedButton::setUp() {
    setUseHandCursor(true);
    addEventListener(rt::PointerEvent::PRESS, pressListener_);
    addEventListener(rt::PointerEvent::RELEASE, letGoListener_);
    addEventListener(rt::PointerEvent::ROLL_OUT, letGoListener_);
    stop();
}

void AdvancedButton::press(rt::Event&) {
    pushedFlag_ = true;
    longPushCounter_ = 0;
}

void AdvancedButton::letGo(rt::Event&) {
    pushedFlag_ = false;
    longPushCounter_ = 0;
}

void AdvancedButton::onUpdate(int deltaMilliseconds) {
    MovieProcess::onUpdate(deltaMilliseconds);
    if (!pushedFlag_) return;
    if (++longPushCounter_ >= pushedTimeThreshold) {
        rt::Event pushed(PUSHED);
        dispatchEvent(pushed);
    }
}

}  // namespace vesk
