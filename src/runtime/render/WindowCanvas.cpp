#include "runtime/render/WindowCanvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/Renderer.h"

namespace rt {

namespace {
// The letterbox bars: a dark, warm brown, calm beside the cream paper.
constexpr double kBarRed = 0x1E / 255.0, kBarGreen = 0x1A / 255.0, kBarBlue = 0x17 / 255.0;
}  // namespace

WindowCanvas::WindowCanvas(double stageWidth, double stageHeight, uint32_t stageColor)
    : stageWidth_(stageWidth), stageHeight_(stageHeight), stageColor_(stageColor) {}

WindowCanvas::~WindowCanvas() {
    if (surface_) cairo_surface_destroy(surface_);
}

WindowCanvas::Fit WindowCanvas::fit(int pixelWidth, int pixelHeight) const {
    Fit f{pixelWidth, pixelHeight, 0, 0, 0};
    f.scale = std::min(pixelWidth / stageWidth_, pixelHeight / stageHeight_);
    // Whole pixels, so the stage's edges stay crisp.
    f.offsetX = std::floor((pixelWidth - stageWidth_ * f.scale) / 2);
    f.offsetY = std::floor((pixelHeight - stageHeight_ * f.scale) / 2);
    return f;
}

bool WindowCanvas::draw(const DisplayObject& stage, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return false;
    if (!surface_ || cairo_image_surface_get_width(surface_) != pixelWidth ||
        cairo_image_surface_get_height(surface_) != pixelHeight) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    }

    const Fit f = fit(pixelWidth, pixelHeight);
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, kBarRed, kBarGreen, kBarBlue);
    cairo_paint(cr);
    cairo_translate(cr, f.offsetX, f.offsetY);
    cairo_scale(cr, f.scale, f.scale);
    cairo_rectangle(cr, 0, 0, stageWidth_, stageHeight_);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, ((stageColor_ >> 16) & 0xFF) / 255.0, ((stageColor_ >> 8) & 0xFF) / 255.0,
                         (stageColor_ & 0xFF) / 255.0);
    cairo_paint(cr);
    Renderer::draw(cr, stage);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    return true;
}

}  // namespace rt
