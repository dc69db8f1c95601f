#pragma once

#include "veskapplib/scene/PopupScene.h"

namespace rt {
class Library;
}

namespace wq {

// The story popup: plays one script of IntroTextData line by line over the scene below.
class IntroScene : public vesk::PopupScene {
public:
    static constexpr const char* SELECT_1 = "select_1";
    static constexpr const char* SELECT_2 = "select_2";

    IntroScene();
    // Makes the library build the choice panel as ChoicesWindow.
    static void bindSymbols(rt::Library& library);
};

}  // namespace wq
