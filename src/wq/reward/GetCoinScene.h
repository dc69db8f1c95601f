#pragma once

#include "veskapplib/scene/PopupScene.h"

namespace wq {

// Pays out coins (started with the amount) and shows them until the next tap.
class GetCoinScene : public vesk::PopupScene {
public:
    GetCoinScene();
};

}  // namespace wq
