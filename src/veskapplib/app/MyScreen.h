#pragma once

#include "runtime/display/Geometry.h"

namespace vesk {

// The screen's geometry against the stage, computed once at start-up.
class MyScreen {
public:
    static void init();

    static inline rt::Rect stageSize;
    // The stage size itself when there is no phone platform.
    static inline rt::Rect deviceSize;
    // The factor that fits the whole stage into the screen.
    static inline double scale = 1;
    // The screen's visible area in stage coordinates, centred on the stage.
    static inline rt::Rect edge;
};

}  // namespace vesk
