#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <cairo.h>

#include "runtime/display/DisplayObject.h"

namespace rt {

// Whole device pixels, half-open: [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersected(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    PixelRect translated(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    PixelRect expanded(int dx, int dy) const { return {x0 - dx, y0 - dy, x1 + dx, y1 + dy}; }
    // An empty rectangle lies inside any other.
    bool contains(const PixelRect& o) const {
        return o.isEmpty() || (o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1);
    }
};

struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// The bitmap the renderer keeps on an object: its subtree rasterised with its colour transform
// and filters (not its alpha, not its mask), for one linear device transform. Pixel (0, 0) of
// the surface sits at `area`'s corner, counted from the object's origin rounded to whole
// device pixels, so a translation only moves the blit. While the object's scale or rotation
// keeps changing, the bitmap is drawn through the change instead of being made again, until
// the scale settles.
struct RenderCacheEntry : RenderCache {
    // A mask from outside the object's subtree that clips something inside it: its own
    // changes do not reach the object's revision, so they are checked here.
    struct OutsideMask {
        std::weak_ptr<const DisplayObject> mask;
        uint64_t revision = 0;
        Matrix placement;  // the mask's coordinates to the object's
    };

    uint64_t revision = 0;
    // The linear device transform the bitmap was made for.
    Matrix madeFor;
    // Root-to-device scale the blur widths were taken at.
    double blurScaleX = 1, blurScaleY = 1;
    PixelRect area;
    // The part of the area whose pixels are right: a filter near the area's edge reads
    // pixels that were left out, so the edge is kept only to be read.
    PixelRect exact;
    // The area holds the whole object, so it can be drawn through any transform.
    bool complete = false;
    // The linear device transform asked for by the last draw.
    Matrix lastRequested;
    // A sway keeps the transform moving but its scale still: the draws have stayed within a
    // pixel's size of `settlingAt` for `settledFrames` frames.
    Matrix settlingAt;
    int settledFrames = 0;
    SurfacePtr surface;
    std::vector<OutsideMask> outsideMasks;
    // The bitmap of the transform before, kept while the object's look stays the same: the
    // counter zooms in and back out on every pull and then rasterises neither again.
    std::unique_ptr<RenderCacheEntry> previous;
};

}  // namespace rt
