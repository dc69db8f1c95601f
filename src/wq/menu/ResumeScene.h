#pragma once

#include "veskapplib/scene/PopupScene.h"

namespace wq {

// A popup the game registers but never opens: it has no content of its own.
class ResumeScene : public vesk::PopupScene {
public:
    explicit ResumeScene(bool hasBlind = true, double blindAlpha = 0.5, bool hasBackHitWindow = false);
};

}  // namespace wq
