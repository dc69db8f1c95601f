#pragma once

#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "runtime/display/Geometry.h"

typedef struct _RsvgHandle RsvgHandle;

namespace rt {

// A parsed SVG document, shared by every shape that shows it; immutable once loaded.
class SvgArt {
public:
    // Throws std::runtime_error naming the file and the parser's message.
    static std::shared_ptr<SvgArt> fromFile(const std::string& path);
    static std::shared_ptr<SvgArt> fromData(const std::string& svgText, const std::string& nameForErrors);
    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    // The document's own size (its width/height, else its viewBox).
    double width() const { return width_; }
    double height() const { return height_; }
    // Draws the document scaled into `box`.
    void render(cairo_t* cr, const Rect& box) const;
    // Whether the painted art covers the point (in the document's own units), read from a
    // coverage map made once at one pixel per unit.
    bool covers(Point p) const;

private:
    explicit SvgArt(RsvgHandle* handle);

    RsvgHandle* handle_;
    double width_ = 0;
    double height_ = 0;
    mutable std::vector<unsigned char> coverage_;
    mutable int coverageWidth_ = 0;
    mutable int coverageHeight_ = 0;
};

}  // namespace rt
