#pragma once

#include <memory>

#include <cairo.h>

#include "runtime/display/Geometry.h"

namespace rt {

class BitmapData;
class DisplayObject;

// Draws display trees with cairo: transforms, alpha, colour transforms, blur filters, masks,
// and bitmap caches kept on the objects between frames.
class Renderer {
public:
    // Draws `root` and its tree onto `cr`, whose current transform maps root's local
    // coordinates to the device. Root's own transform, alpha and colour transform are ignored
    // (as for a snapshot); its descendants' are applied.
    static void draw(cairo_t* cr, const DisplayObject& root);
    // A new width x height image of `root` drawn through `transform` (from root's local
    // coordinates to the image's pixels) onto `background` (0xAARRGGBB; 0 is transparent).
    static std::shared_ptr<BitmapData> snapshot(const DisplayObject& root, int width, int height,
                                                const Matrix& transform, uint32_t background = 0);
};

}  // namespace rt
