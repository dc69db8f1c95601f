#include "wq/menu/CreditScene.h"

namespace wq {

namespace {
constexpr const char* BACK_HIT_WINDOW = "backHitWindow";
}

rt::ArtDeclaration CreditScene::art() { return {SYMBOL}; }

CreditScene::CreditScene() : vesk::PopupScene(SYMBOL, true, BLIND_ALPHA, true) {
    setPosition(240, 427);
    // The board fills most of the screen and holds nothing to tap: neither the scene nor its
    // artwork takes the pointer, so a tap on it goes through to the window beneath and closes
    // the credits, as one beside it does.
    setMouseEnabled(false);
    for (const auto& part : children())
        if (part->name() != BACK_HIT_WINDOW) part->setMouseEnabled(false);
}

}  // namespace wq
