#pragma once

#include "veskapplib/scene/PopupScene.h"

namespace wq {

// Offers a rewarded video when the coins run short.
class RewardScene : public vesk::PopupScene {
public:
    RewardScene();
};

}  // namespace wq
