#pragma once

#include <cstdint>

#include <cairo.h>

namespace rt {

class DisplayObject;

// The stage as a window shows it: centred on the window's pixels at the largest scale that fits,
// letterboxed by dark bars, drawn by the renderer into an ARGB surface of those pixels, ready to
// hand to the screen. The window draws through it, and so do the benchmarks, without a window.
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
    // Draws the whole picture on a surface of that size, made anew when the size changed. False,
    // with nothing drawn, for a size without pixels.
    bool draw(const DisplayObject& stage, int pixelWidth, int pixelHeight);
    // The last picture drawn; null before the first.
    cairo_surface_t* surface() const { return surface_; }

private:
    double stageWidth_;
    double stageHeight_;
    uint32_t stageColor_;
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace rt
