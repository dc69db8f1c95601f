/*
 * Turns the library's icon symbol into pixels: one step fits and centres the art on a cairo
 * context, the other runs it on an off-screen surface and copies the result out with straight
 * alpha.
 */
#include "runtime/platform/sdl/WindowIcon.h"

#include <algorithm>

#include "runtime/assets/Library.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

// Part of the side left clear on each edge, so the art does not touch the icon's frame.
constexpr double kMargin = 0.04;

// Divides each channel by alpha, rounding: alpha 128 and a stored 64 give (64 * 255 + 64) / 128 =
// 128. The cap keeps a channel larger than its alpha from spilling into its neighbour.
uint32_t unpremultiplied(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 0 || a == 255) return a == 0 ? 0 : argb;
    auto channel = [&](int shift) { return std::min<uint32_t>(255, (((argb >> shift) & 0xFF) * 255 + a / 2) / a); };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

bool WindowIcon::draw(cairo_t* cr, const Library& library, double size) {
    if (!library.has(SYMBOL) || size <= 0) return false;
    const auto art = library.create(SYMBOL);
    const Rect bounds = art->getBounds(art.get());
    if (bounds.width <= 0 || bounds.height <= 0) return false;
    cairo_save(cr);
    // A 50 by 25 symbol at size 100 gets scale 1.84 and covers 92 by 46.
    const double scale = size * (1 - 2 * kMargin) / std::max(bounds.width, bounds.height);
    // Cairo applies the last transform first: the art's middle goes to the origin, is scaled
    // there, then moves to the square's middle.
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -(bounds.x + bounds.width / 2), -(bounds.y + bounds.height / 2));
    Renderer::draw(cr, *art);
    cairo_restore(cr);
    return true;
}

std::optional<IconImage> WindowIcon::render(const Library& library, int size) {
    if (size <= 0) return std::nullopt;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const bool drawn = draw(cr, library, size);
    cairo_destroy(cr);
    if (!drawn) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);

    IconImage icon{size, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < size; ++x) icon.pixels[static_cast<size_t>(y) * size + x] = unpremultiplied(row[x]);
    }
    // The surface owns `data`, so it goes only after the copy.
    cairo_surface_destroy(surface);
    return icon;
}

}  // namespace rt
