#pragma once

#include "veskapplib/scene/GameScene.h"

namespace wq {

// The street backdrop under the opening story.
class ImageScene : public vesk::GameScene {
public:
    ImageScene();
};

}  // namespace wq
