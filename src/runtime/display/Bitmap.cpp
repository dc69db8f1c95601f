/*
 * Keeps images as cairo surfaces and paints them as display objects. BitmapData owns its surface
 * and destroys it; a Bitmap shares the data, takes its bounds from the image size and reports
 * changes through contentChanged().
 */
#include "runtime/display/Bitmap.h"

#include <stdexcept>

namespace rt {

BitmapData::BitmapData(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

BitmapData::BitmapData(cairo_surface_t* surface) : surface_(surface) {}

BitmapData::~BitmapData() { cairo_surface_destroy(surface_); }

std::shared_ptr<BitmapData> BitmapData::fromPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo returns an error surface rather than null, so failure shows only in the status, and
    // that surface must be destroyed too.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        const std::string why = cairo_status_to_string(cairo_surface_status(s));
        cairo_surface_destroy(s);
        throw std::runtime_error(path + ": not a readable PNG image: " + why);
    }
    return std::make_shared<BitmapData>(s);
}

void BitmapData::writePng(const std::string& path) const {
    // Finishes any pending drawing, so that the pixels are up to date.
    cairo_surface_flush(surface_);
    const cairo_status_t st = cairo_surface_write_to_png(surface_, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(path + ": cannot write the PNG image: " + cairo_status_to_string(st));
}

int BitmapData::width() const { return cairo_image_surface_get_width(surface_); }
int BitmapData::height() const { return cairo_image_surface_get_height(surface_); }

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    cairo_surface_flush(surface_);
    // Rows are stride bytes apart, which may be more than width * 4.
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    const uint32_t a = p >> 24;
    // A fully transparent pixel has no colour to recover, and the division below needs a nonzero
    // alpha.
    if (a == 0) return 0;
    // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 gives (16320 +
    // 64) / 128 = 128.
    auto un = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

void Bitmap::setBitmapData(std::shared_ptr<const BitmapData> data) {
    data_ = std::move(data);
    contentChanged();
}

void Bitmap::setSmoothing(bool v) {
    if (smoothing_ == v) return;
    smoothing_ = v;
    contentChanged();
}

Rect Bitmap::contentBounds() const {
    if (!data_) return {};
    return {0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

void Bitmap::drawContent(cairo_t* cr) const {
    if (!data_) return;
    cairo_set_source_surface(cr, data_->surface(), 0, 0);
    // The filter belongs to the source pattern just set, so it must come after
    // cairo_set_source_surface.
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
}

}  // namespace rt
