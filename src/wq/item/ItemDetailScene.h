#pragma once

#include "veskapplib/scene/PopupScene.h"

namespace wq {

// One help item shown large; started with the item id.
class ItemDetailScene : public vesk::PopupScene {
public:
    ItemDetailScene();
};

}  // namespace wq
