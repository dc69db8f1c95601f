#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include <cairo.h>

#include "runtime/render/Redrawn.h"
#include "runtime/render/Renderer.h"

namespace rt {

class DisplayObject;

// The stage as a window shows it: centred on the window's pixels at the largest scale that fits,
// letterboxed by dark bars, drawn by the renderer into an ARGB surface of those pixels, ready to
// hand to the screen. The window draws through it, and so do the benchmarks, without a window.
// Each picture after the first is drawn as its changes only, on the pixels of the one before.
class WindowCanvas {
public:
    // Where the stage lies on the pixels.
    struct Fit {
        int pixelWidth, pixelHeight;
        double scale, offsetX, offsetY;
    };

    // `stageColor` is 0xRRGGBB, painted under the stage.
    WindowCanvas(double stageWidth, double stageHeight, uint32_t stageColor);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    Fit fit(int pixelWidth, int pixelHeight) const;
    // Brings the picture on a surface of that size up to date (whole when the surface is new:
    // the size changed) and tells what it drew again. Nothing, for a size without pixels.
    Redrawn draw(const DisplayObject& stage, int pixelWidth, int pixelHeight);
    // The last picture drawn; null before the first.
    cairo_surface_t* surface() const { return surface_; }
    // Draws the last frame again whole, on a surface of its own with the same decisions, and
    // tells the first pixel (x, y) where the picture drawn as changes differs from it: a change
    // that was missed. None when they agree.
    std::optional<std::pair<int, int>> differsFromWhole(const DisplayObject& stage) const;

private:
    // The frame on `target`: only inside the plan's damage unless `whole`; without the bars and
    // the stage colour beneath when `overOpaque` (the damage lies where the first thing drawn
    // hides them).
    void paint(cairo_surface_t* target, const DisplayObject& stage, const FramePlan& plan, bool whole,
               bool overOpaque) const;

    double stageWidth_;
    double stageHeight_;
    uint32_t stageColor_;
    cairo_surface_t* surface_ = nullptr;
    DrawnPicture drawn_;
    FramePlan lastPlan_;
};

}  // namespace rt
