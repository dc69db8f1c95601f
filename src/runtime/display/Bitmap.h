#pragma once

#include <memory>
#include <string>

#include <cairo.h>

#include "runtime/display/DisplayObject.h"

namespace rt {

// Pixels in memory: a cairo image surface (premultiplied ARGB32), owned.
class BitmapData {
public:
    BitmapData(int width, int height);
    // Takes ownership of the surface.
    explicit BitmapData(cairo_surface_t* surface);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Throws std::runtime_error naming the file when it is not a readable PNG.
    static std::shared_ptr<BitmapData> fromPng(const std::string& path);
    // Throws std::runtime_error naming the file when it cannot be written.
    void writePng(const std::string& path) const;

    int width() const;
    int height() const;
    cairo_surface_t* surface() const { return surface_; }
    // 0xAARRGGBB, unpremultiplied; 0 outside.
    uint32_t getPixel32(int x, int y) const;

private:
    cairo_surface_t* surface_;
};

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<const BitmapData> data = nullptr) : data_(std::move(data)) {}
    const std::shared_ptr<const BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<const BitmapData> data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);

    Rect contentBounds() const override;
    bool hitsContent(Point p) const override { return contentBounds().contains(p); }
    void drawContent(cairo_t* cr) const override;

private:
    std::shared_ptr<const BitmapData> data_;
    bool smoothing_ = true;
};

}  // namespace rt
