#pragma once

#include "veskapplib/scene/PopupScene.h"

namespace wq {

// The game's credits, all in its artwork: who made it, the fonts and their licences, the
// sounds, and the libraries it stands on. Opened from the menu; closed by a tap anywhere, on
// its board too.
class CreditScene : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "CreditScene";
    static constexpr double BLIND_ALPHA = 0.2;
    static rt::ArtDeclaration art();

    CreditScene();
};

}  // namespace wq
