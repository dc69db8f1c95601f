#pragma once

#include <cairo.h>

#include "runtime/display/ColorTransform.h"

namespace rt {

// Applies `transform` to every pixel of a premultiplied ARGB32 image surface, in place:
// unpremultiply, multiply and offset each channel, clamp to 0..255, premultiply again.
void applyColorTransform(cairo_surface_t* surface, const ColorTransform& transform);

}  // namespace rt
