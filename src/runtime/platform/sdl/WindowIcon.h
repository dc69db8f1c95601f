#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <cairo.h>

namespace rt {

class Library;

// A square picture for the window's icon, 0xAARRGGBB words with straight (not premultiplied)
// alpha, row by row.
struct IconImage {
    int size = 0;
    std::vector<uint32_t> pixels;
};

// The asset library names the application's icon as the symbol SYMBOL: drawn centred into a
// square, its longer side filling the square but for a thin margin.
class WindowIcon {
public:
    static constexpr const char* SYMBOL = "WindowIcon";

    // None when the library has no such symbol or it has no size.
    static std::optional<IconImage> render(const Library& library, int size);
    // Draws the icon into the square (0, 0, size, size) of `cr`, which may be any cairo surface
    // (the installed icons are drawn onto PNG and SVG surfaces). False when there is nothing to draw.
    static bool draw(cairo_t* cr, const Library& library, double size);
};

}  // namespace rt
