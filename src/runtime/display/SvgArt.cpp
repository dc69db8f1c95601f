#include "runtime/display/SvgArt.h"

#include <cmath>
#include <stdexcept>

#include <librsvg/rsvg.h>

namespace rt {

namespace {

void requireHandle(RsvgHandle* h, GError* err, const std::string& name) {
    if (!h) {
        std::string msg = err ? err->message : "unreadable";
        if (err) g_error_free(err);
        throw std::runtime_error(name + ": not a readable SVG document: " + msg);
    }
}

}  // namespace

std::shared_ptr<SvgArt> SvgArt::fromFile(const std::string& path) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &err);
    requireHandle(h, err, path);
    return std::shared_ptr<SvgArt>(new SvgArt(h));
}

std::shared_ptr<SvgArt> SvgArt::fromData(const std::string& svgText, const std::string& nameForErrors) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &err);
    requireHandle(h, err, nameForErrors);
    return std::shared_ptr<SvgArt>(new SvgArt(h));
}

SvgArt::SvgArt(RsvgHandle* handle) : handle_(handle) {
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_, &w, &h)) {
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle vb;
        rsvg_handle_get_intrinsic_dimensions(handle_, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
        if (hasViewBox) {
            w = vb.width;
            h = vb.height;
        }
    }
    width_ = w;
    height_ = h;
}

SvgArt::~SvgArt() { g_object_unref(handle_); }

void SvgArt::render(cairo_t* cr, const Rect& box) const {
    RsvgRectangle viewport{box.x, box.y, box.width, box.height};
    rsvg_handle_render_document(handle_, cr, &viewport, nullptr);
}

bool SvgArt::covers(Point p) const {
    if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) return false;
    if (coverage_.empty()) {
        coverageWidth_ = std::max(1, static_cast<int>(std::ceil(width_)));
        coverageHeight_ = std::max(1, static_cast<int>(std::ceil(height_)));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, coverageWidth_, coverageHeight_);
        cairo_t* cr = cairo_create(s);
        render(cr, {0, 0, width_, height_});
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        coverage_.resize(static_cast<size_t>(coverageWidth_) * coverageHeight_);
        for (int y = 0; y < coverageHeight_; ++y)
            for (int x = 0; x < coverageWidth_; ++x) coverage_[y * coverageWidth_ + x] = data[y * stride + x];
        cairo_surface_destroy(s);
    }
    const int ix = std::min(coverageWidth_ - 1, static_cast<int>(p.x));
    const int iy = std::min(coverageHeight_ - 1, static_cast<int>(p.y));
    return coverage_[iy * coverageWidth_ + ix] > 0;
}

}  // namespace rt
