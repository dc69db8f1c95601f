// appicons: draws the game's icon (the asset library's WindowIcon, the capsule machine) into the
// folders of the freedesktop icon theme, as PNGs of the given sizes and as a scalable SVG:
//     appicons LIBRARY OUTDIR NAME SIZE...
// writes OUTDIR/hicolor/SIZExSIZE/apps/NAME.png for each size and OUTDIR/hicolor/scalable/apps/NAME.svg.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <cairo-svg.h>
#include <cairo.h>

#include "runtime/assets/Library.h"
#include "runtime/platform/sdl/WindowIcon.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
    std::cerr << "appicons: " << message << "\n";
    return 2;
}

bool drawOn(cairo_surface_t* surface, const rt::Library& library, int size) {
    cairo_t* cr = cairo_create(surface);
    const bool drawn = rt::WindowIcon::draw(cr, library, size);
    cairo_destroy(cr);
    return drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return fail("usage: appicons LIBRARY OUTDIR NAME SIZE...");
    const std::string name = argv[3];
    std::vector<int> sizes;
    for (int i = 4; i < argc; ++i) {
        const std::string s = argv[i];
        int n = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec != std::errc() || p != s.data() + s.size() || n < 1 || n > 4096)
            return fail("SIZE must be a whole number from 1 to 4096, not \"" + s + "\"");
        sizes.push_back(n);
    }
    try {
        const auto library = rt::Library::load(argv[1]);
        const fs::path themeDir = fs::path(argv[2]) / "hicolor";
        for (int size : sizes) {
            const std::string dim = std::to_string(size) + "x" + std::to_string(size);
            const fs::path png = themeDir / dim / "apps" / (name + ".png");
            fs::create_directories(png.parent_path());
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
            const bool written = drawOn(surface, *library, size) && cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
            cairo_surface_destroy(surface);
            if (!written) return fail(png.string() + ": cannot draw or write the icon");
        }
        // The scalable icon at the size its art was drawn for; a vector surface keeps it vector.
        const fs::path svg = themeDir / "scalable" / "apps" / (name + ".svg");
        fs::create_directories(svg.parent_path());
        constexpr int kSvgSize = 256;
        cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), kSvgSize, kSvgSize);
        bool written = drawOn(surface, *library, kSvgSize);
        // Finishing writes the file.
        cairo_surface_finish(surface);
        written = written && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        if (!written) return fail(svg.string() + ": cannot draw or write the icon");
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}
