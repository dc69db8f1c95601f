#pragma once

#include <cairo.h>

namespace rt {

// Box blur on a premultiplied ARGB32 image surface, in place: `passes` times a horizontal box
// of `boxX` pixels, then a vertical one of `boxY` (a box of 1 or less leaves that axis alone).
// Pixels outside the surface count as transparent, so the caller pads by blurPadding().
// Boxes are capped at 255 pixels.
void boxBlur(cairo_surface_t* surface, int boxX, int boxY, int passes);

// How far `passes` boxes of `box` pixels spread a pixel on each side.
int blurPadding(int box, int passes);

}  // namespace rt
