#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <cairo.h>

#include "runtime/display/Geometry.h"

namespace rt {

class BitmapData;
class DisplayObject;

// What the renderer remembers of the last picture drawn on one target: where each drawn piece
// lay and how it looked, so the next picture can be drawn as its changes only.
class DrawnPicture {
public:
    // The next picture is drawn whole: the target's pixels were lost, resized or moved.
    void forget() {
        valid_ = false;
        pieces_.clear();
    }

    // One drawn thing: an object's own content, or its cached bitmap.
    struct Piece {
        uint64_t key;   // the object, and whether this is its cached bitmap or its own content
        PixelRect box;  // device pixels it touched
        uint64_t look;  // everything that decides those pixels, hashed
    };

private:
    friend class Renderer;
    std::vector<Piece> pieces_;
    bool valid_ = false;
};

// One frame's changes against the last picture, worked out before drawing it.
struct FramePlan {
    // The whole view is drawn (the first picture, or too much changed to be worth clipping).
    bool whole = true;
    // Otherwise the device pixels to draw again, a few disjoint-ish rectangles; none when
    // nothing that shows has changed.
    std::vector<PixelRect> damage;
    // Pairs the cache decisions taken while planning with the draw that follows.
    uint64_t id = 0;
    // The view the plan was made for, in device pixels.
    PixelRect view;
    // Device pixels that the first thing drawn covers with opaque pixels whatever lies beneath
    // (a backdrop's bitmap), so nothing needs painting under it there; empty when none.
    PixelRect opaqueBase;

    bool nothingChanged() const { return !whole && damage.empty(); }
};

// Draws display trees with cairo: transforms, alpha, colour transforms, blur filters, masks,
// and bitmap caches kept on the objects between frames.
class Renderer {
public:
    // Draws `root` and its tree onto `cr`, whose current transform maps root's local
    // coordinates to the device. Root's own transform, alpha and colour transform are ignored
    // (as for a snapshot); its descendants' are applied.
    static void draw(cairo_t* cr, const DisplayObject& root);
    // Works out what differs from `last` when `root` is drawn through `rootToDevice` onto a view
    // of `view` device pixels, and remembers the new picture in `last`. Cached bitmaps are made
    // here, so the draw that follows only composites.
    static FramePlan plan(const DisplayObject& root, const Matrix& rootToDevice, const PixelRect& view,
                          DrawnPicture& last);
    // Draws the planned frame; `cr` maps root's coordinates as `rootToDevice` did and is
    // clipped by the caller to the plan's damage (the renderer draws inside whatever clip it
    // is given).
    static void draw(cairo_t* cr, const DisplayObject& root, const FramePlan& plan);
    // Makes the cached bitmaps `object` (not drawn now) will show with as a child of a parent
    // drawn through `parentToDevice`, in a frame drawn through `rootToDevice` onto `view`, until
    // `deadline`: the frame that first shows it then only composites them. A bitmap is made
    // only where that frame would have made the same one; false when some are left to make.
    static bool drawAhead(const DisplayObject& object, const Matrix& parentToDevice, const Matrix& rootToDevice,
                          const PixelRect& view, std::chrono::steady_clock::time_point deadline);
    // A new width x height image of `root` drawn through `transform` (from root's local
    // coordinates to the image's pixels) onto `background` (0xAARRGGBB; 0 is transparent).
    static std::shared_ptr<BitmapData> snapshot(const DisplayObject& root, int width, int height,
                                                const Matrix& transform, uint32_t background = 0);
};

}  // namespace rt
