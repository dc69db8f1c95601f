/*
 * Turns a frame's redraw record into short text: how much was redrawn, and which rectangles.
 */
#include "runtime/render/Redrawn.h"

namespace rt {

const char* Redrawn::extentName() const {
    switch (extent) {
        case Extent::Nothing: return "none";
        case Extent::Part: return "part";
        case Extent::Whole: break;
    }
    return "full";
}

std::string Redrawn::regionText() const {
    // Part with no rectangles also gives "-", so the text is never empty.
    if (extent != Extent::Part || rects.empty()) return "-";
    std::string text;
    for (const PixelRect& r : rects) {
        if (!text.empty()) text += ';';
        text += std::to_string(r.x0) + ',' + std::to_string(r.y0) + ',' + std::to_string(r.width()) + ',' +
                std::to_string(r.height());
    }
    return text;
}

}  // namespace rt
