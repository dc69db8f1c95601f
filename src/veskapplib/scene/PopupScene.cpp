#include "veskapplib/scene/PopupScene.h"

#include "runtime/display/InputEvents.h"
#include "veskapplib/scene/SceneEvent.h"
#include "vesktoolbox/events/EventManager.h"

namespace vesk {

PopupScene::PopupScene(bool hasBlind, double blindAlpha, bool hasBackHitWindow) {
    setUp(hasBlind, blindAlpha, hasBackHitWindow);
}

PopupScene::PopupScene(const std::string& symbol, bool hasBlind, double blindAlpha, bool hasBackHitWindow)
    : GameScene(symbol) {
    setUp(hasBlind, blindAlpha, hasBackHitWindow);
}

void PopupScene::setUp(bool hasBlind, double blindAlpha, bool hasBackHitWindow) {
    type_ = TYPE_POPUP;
    if (hasBlind) {
        blindAlpha_ = blindAlpha;
        // In the scene container's coordinates: the whole stage with room to spare.
        blind_ = std::make_shared<rt::Shape>();
        blind_->fillRect({-300, -300, 1080, 1400}, 0x000000, blindAlpha);
        blind_->setName("blind");
    }
    if (hasBackHitWindow) setBackHitWindow();
}

void PopupScene::setBackHitWindow() {
    // Fully transparent on purpose: it still takes the pointer, so taps beside the popup's
    // artwork reach onBackWindowEvent instead of the scene beneath.
    auto window = std::make_shared<rt::Container>();
    window->setName("backHitWindow");
    auto fill = std::make_shared<rt::Shape>();
    fill->fillRect({-350, -500, 700, 1000}, 0x000000, 0);
    window->addChild(fill);
    addChildAt(window, 0);
    onBackWindow_ = rt::Listener([this](rt::Event& e) { onBackWindowEvent(e); });
    window->addEventListener(rt::PointerEvent::CLICK, onBackWindow_);
}

void PopupScene::onBackWindowEvent(rt::Event&) { pop(); }

void PopupScene::pop() {
    SceneEvent e(SceneEvent::POP);
    EventManager::instance().dispatchEvent(e);
}

}  // namespace vesk
