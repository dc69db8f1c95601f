#pragma once

#include "veskapplib/scene/PopupScene.h"

namespace wq {

// One card shown large: the reveal of a drawn card and the detail of an owned one.
class LibraryDetailScene : public vesk::PopupScene {
public:
    // The start parameter.
    struct Param {
        int num = 1;
        bool gacha = false;
    };

    LibraryDetailScene();
};

}  // namespace wq
