/*
 * Hands its blind settings to the popup base and sets its position.
 */
#include "wq/menu/ResumeScene.h"

namespace wq {

ResumeScene::ResumeScene(bool hasBlind, double blindAlpha, bool hasBackHitWindow)
    : vesk::PopupScene(hasBlind, blindAlpha, hasBackHitWindow) {
    setPosition(240, 427);
}

}  // namespace wq
