#pragma once

#include <memory>

#include "runtime/display/Shape.h"
#include "veskapplib/scene/GameScene.h"

namespace vesk {

// A scene pushed over the current one, which is paused beneath it; a dimming blind may fade in
// between, and the scene below may be blurred.
class PopupScene : public GameScene {
public:
    explicit PopupScene(bool hasBlind = true, double blindAlpha = 0.5, bool hasBackHitWindow = false);
    PopupScene(const std::string& symbol, bool hasBlind = true, double blindAlpha = 0.5, bool hasBackHitWindow = false);

    // Asks the scene manager, at once, to pop the top of the stack.
    void pop();

    const std::shared_ptr<rt::Shape>& blind() const { return blind_; }
    double blindAlpha() const { return blindAlpha_; }
    bool blurFlag() const { return blurFlag_; }
    void setBlurFlag(bool v) { blurFlag_ = v; }

protected:
    // A fully transparent rectangle under the popup's own content that covers the whole stage:
    // taps beside the artwork reach onBackWindowEvent instead of the scene beneath.
    void setBackHitWindow();
    virtual void onBackWindowEvent(rt::Event& e);

private:
    void setUp(bool hasBlind, double blindAlpha, bool hasBackHitWindow);

    std::shared_ptr<rt::Shape> blind_;
    double blindAlpha_ = 0.5;
    bool blurFlag_ = false;
    rt::Listener onBackWindow_;
};

}  // namespace vesk
