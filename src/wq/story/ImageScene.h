#pragma once

#include "veskapplib/scene/GameScene.h"

namespace wq {

// The street backdrop under the opening story: a base scene that only shows its picture,
// until the story puts the counter in its place.
class ImageScene : public vesk::GameScene {
public:
    static constexpr const char* SYMBOL = "ImageScene";
    // Only its picture: the symbol itself.
    static rt::ArtDeclaration art() { return {SYMBOL}; }

    // Built from the symbol "ImageScene" of the current runtime's library.
    ImageScene();
};

}  // namespace wq
