#pragma once

#include <string>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

// What one drawn frame changed on the screen, in the window's pixels.
struct Redrawn {
    enum class Extent { Nothing, Part, Whole };
    Extent extent = Extent::Whole;
    // The rectangles drawn again, for Part.
    std::vector<PixelRect> rects;

    // "none", "part" or "full".
    const char* extentName() const;
    // The rectangles as x,y,width,height joined by ';', or "-" when not Part.
    std::string regionText() const;
};

}  // namespace rt
