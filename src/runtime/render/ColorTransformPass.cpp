/*
 * Recolours an image surface in place, one pixel at a time. Four 256-entry tables and a table of
 * reciprocals are built once per call, so each pixel costs only look-ups, multiplications and
 * shifts. The new alpha is found first, because the colours are premultiplied by it and not by the
 * old one.
 */
#include "runtime/render/ColorTransformPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace rt {

namespace {

using Table = std::array<uint8_t, 256>;

// The transform of one channel over all 256 unpremultiplied values, so the per-pixel work is
// table look-ups.
Table channelTable(double multiplier, double offset) {
    Table t{};
    // Rounds before clamping: multiplier 0.5 with offset 10 takes 255 to 137.5, stored as 138.
    for (int v = 0; v < 256; ++v) t[v] = static_cast<uint8_t>(std::clamp(std::lround(v * multiplier + offset), 0L, 255L));
    return t;
}

uint32_t premultiply(uint32_t value, uint32_t alpha) {
    // Rounded division by 255 without dividing: 255 * 255 gives x = 65153, then (65153 + 254) >> 8
    // = 255.
    const uint32_t x = value * alpha + 128;
    return (x + (x >> 8)) >> 8;
}

}  // namespace

void applyColorTransform(cairo_surface_t* surface, const ColorTransform& ct) {
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    if (!data) return;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const Table red = channelTable(ct.redMultiplier, ct.redOffset);
    const Table green = channelTable(ct.greenMultiplier, ct.greenOffset);
    const Table blue = channelTable(ct.blueMultiplier, ct.blueOffset);
    const Table alpha = channelTable(ct.alphaMultiplier, ct.alphaOffset);
    // 16.16 reciprocals of the alpha, for unpremultiplying without a division per channel.
    std::array<uint32_t, 256> reciprocal{};
    // Entry 0 stays 0 and is not used. The largest product, 255 * reciprocal[1] plus the rounding
    // half, still fits in 32 bits. For a = 128 the entry is 130560, which takes a stored 64 back
    // to 128.
    for (uint32_t a = 1; a < 256; ++a) reciprocal[a] = (255u * 65536u + a / 2) / a;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            const uint32_t outA = alpha[a];
            // Tests the new alpha, not the old: an alpha offset can make a transparent pixel
            // visible.
            if (outA == 0) {
                row[x] = 0;
                continue;
            }
            // A transparent pixel has no colour of its own: it is taken as black.
            auto unpremultiply = [&](uint32_t c) { return a ? std::min(255u, (c * reciprocal[a] + 32768u) >> 16) : 0u; };
            const uint32_t r = red[unpremultiply((p >> 16) & 0xFF)];
            const uint32_t g = green[unpremultiply((p >> 8) & 0xFF)];
            const uint32_t b = blue[unpremultiply(p & 0xFF)];
            row[x] = (outA << 24) | (premultiply(r, outA) << 16) | (premultiply(g, outA) << 8) | premultiply(b, outA);
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace rt
