#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <cairo.h>

#include "runtime/display/DisplayObject.h"

namespace rt {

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
    ~RenderCacheEntry() override;

    // A mask from outside the object's subtree that clips something inside it: its own
    // changes do not reach the object's revision, so they are checked here.
    struct OutsideMask {
        std::weak_ptr<const DisplayObject> mask;
        uint64_t revision = 0;
        Matrix placement;  // the mask's coordinates to the object's
    };

    uint64_t revision = 0;
    // Unique to this bitmap among all made in the run: a new one differs even where it was made
    // for the same object, revision and transform (an outside mask moved).
    uint64_t made = 0;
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
    // How the frame being drawn shows the bitmap, decided when the frame's changes were
    // worked out (`plannedBy` names that frame), so the draw follows the same decision.
    enum class PlannedAs { Not, Blitted, DrawnThrough };
    uint64_t plannedBy = 0;
    PlannedAs planned = PlannedAs::Not;
    // The bitmap of the transform before, kept while the object's look stays the same: the
    // counter zooms in and back out on every pull and then rasterises neither again.
    std::unique_ptr<RenderCacheEntry> previous;
    // The object that owns the entry, while it is the object's own (not a kept one): such an
    // entry is listed in the cache budget.
    const DisplayObject* owner = nullptr;
    // The drawing pass that last showed the bitmap.
    uint64_t lastUsed = 0;
    // Made ahead of the frame that will first show it, and not shown yet.
    bool madeAhead = false;
    // A large bitmap made ahead is drawn a band of rows at a time over several frames: the rows
    // of `area` drawn so far (all of them once it is finished), the last band's rows and cost.
    int rowsDrawn = 0;
    int bandRows = 0;
    double lastBandMs = 0;
    bool finished() const { return rowsDrawn >= area.height(); }

    size_t bytesWithKept() const;
};

}  // namespace rt
