#pragma once

#include <optional>

#include "runtime/display/Geometry.h"
#include "runtime/platform/Platform.h"

namespace rt {

class Stage;

// The look the pointer should have: the hand while it rests on something tappable (an object
// that uses the hand cursor, or anything inside one), the arrow elsewhere. Looked at on every
// frame, so a button that goes away under a still pointer takes the hand with it.
class PointerCursor {
public:
    // Pointer input arrived at this stage point.
    void pointerAt(Point p) { pointer_ = p; }
    // The look for the stage as it is now.
    Cursor update(Stage& stage) const;
    static Cursor lookAt(Stage& stage, Point p);

private:
    std::optional<Point> pointer_;
};

}  // namespace rt
