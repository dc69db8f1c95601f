#include "runtime/render/WindowCanvas.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/render/CacheBudget.h"
#include "runtime/render/DrawAhead.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {
// The cached bitmaps may hold this many pictures of the window's size: the counter, its zoom, a
// popup and the walk, with room to spare; the pictures of cards and people seen once are freed
// beyond it.
constexpr size_t CACHE_BUDGET_PICTURES = 16;
// Art about to be shown is rasterised ahead only early in a frame: a bitmap is started no later
// than this long after the frame's drawing began, so a cheap frame stays well within its time.
constexpr std::chrono::microseconds AHEAD_WITHIN{10000};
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

Redrawn WindowCanvas::draw(const DisplayObject& stage, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return {Redrawn::Extent::Nothing, {}};
    if (!surface_ || cairo_image_surface_get_width(surface_) != pixelWidth ||
        cairo_image_surface_get_height(surface_) != pixelHeight) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
        drawn_.forget();
        CacheBudget::instance().setLimit(CACHE_BUDGET_PICTURES * static_cast<size_t>(pixelWidth) * pixelHeight * 4);
    }

    const Fit f = fit(pixelWidth, pixelHeight);
    const Matrix stageToPixels{f.scale, 0, 0, f.scale, f.offsetX, f.offsetY};
    const Rect stageRect = stageToPixels.apply(Rect{0, 0, stageWidth_, stageHeight_});
    const PixelRect view = PixelRect{static_cast<int>(std::floor(stageRect.x)), static_cast<int>(std::floor(stageRect.y)),
                                     static_cast<int>(std::ceil(stageRect.right())), static_cast<int>(std::ceil(stageRect.bottom()))}
                               .intersected({0, 0, pixelWidth, pixelHeight});
    const auto started = std::chrono::steady_clock::now();
    const FramePlan plan = Renderer::plan(stage, stageToPixels, view, drawn_);
    if (!plan.nothingChanged()) {
        // Pixels the stage covers whole, so its edge does not blend them with the bars.
        const PixelRect inside{static_cast<int>(std::ceil(stageRect.x)), static_cast<int>(std::ceil(stageRect.y)),
                               static_cast<int>(std::floor(stageRect.right())), static_cast<int>(std::floor(stageRect.bottom()))};
        const PixelRect covered = plan.opaqueBase.intersected(inside);
        const bool overOpaque = !plan.whole && std::all_of(plan.damage.begin(), plan.damage.end(),
                                                           [&covered](const PixelRect& r) { return covered.contains(r); });
        paint(surface_, stage, plan, plan.whole, overOpaque);
        lastPlan_ = plan;
    }
    DrawAhead::instance().work(stage, stageToPixels, view, started + AHEAD_WITHIN);
    if (plan.nothingChanged()) return {Redrawn::Extent::Nothing, {}};
    if (plan.whole) return {Redrawn::Extent::Whole, {}};
    return {Redrawn::Extent::Part, plan.damage};
}

void WindowCanvas::paint(cairo_surface_t* target, const DisplayObject& stage, const FramePlan& plan, bool whole,
                         bool overOpaque) const {
    const Fit f = fit(cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
    cairo_t* cr = cairo_create(target);
    // Changed pixels are painted from the bars up, as the whole picture is, so a stage edge that
    // falls inside a pixel blends the same; under an opaque backdrop, from the backdrop up.
    if (!whole) {
        for (const PixelRect& r : plan.damage) cairo_rectangle(cr, r.x0, r.y0, r.width(), r.height());
        cairo_clip(cr);
    }
    if (!overOpaque) {
        cairo_set_source_rgb(cr, kBarRed, kBarGreen, kBarBlue);
        cairo_paint(cr);
    }
    cairo_translate(cr, f.offsetX, f.offsetY);
    cairo_scale(cr, f.scale, f.scale);
    cairo_rectangle(cr, 0, 0, stageWidth_, stageHeight_);
    cairo_clip(cr);
    if (!overOpaque) {
        cairo_set_source_rgb(cr, ((stageColor_ >> 16) & 0xFF) / 255.0, ((stageColor_ >> 8) & 0xFF) / 255.0,
                             (stageColor_ & 0xFF) / 255.0);
        cairo_paint(cr);
    }
    Renderer::draw(cr, stage, plan);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

std::optional<std::pair<int, int>> WindowCanvas::differsFromWhole(const DisplayObject& stage) const {
    if (!surface_) return std::nullopt;
    const int width = cairo_image_surface_get_width(surface_), height = cairo_image_surface_get_height(surface_);
    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    paint(whole, stage, lastPlan_, true, false);
    std::optional<std::pair<int, int>> first;
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* drawn = cairo_image_surface_get_data(surface_);
    const unsigned char* reference = cairo_image_surface_get_data(whole);
    for (int y = 0; y < height && !first; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(drawn + static_cast<size_t>(y) * stride);
        const auto* b = reinterpret_cast<const uint32_t*>(reference + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if (a[x] != b[x]) {
                first = {x, y};
                break;
            }
    }
    cairo_surface_destroy(whole);
    return first;
}

}  // namespace rt
