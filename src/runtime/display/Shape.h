#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/SvgArt.h"

namespace rt {

// Vector content: filled rectangles and SVG art, painted in order. Takes the pointer wherever
// it is painted, also where the paint is fully transparent.
class Shape : public DisplayObject {
public:
    struct Part {
        Rect box;
        uint32_t color = 0;   // 0xRRGGBB, for a rectangle
        double fillAlpha = 1; // for a rectangle
        std::shared_ptr<const SvgArt> art;  // set: the art scaled into `box`
    };

    void fillRect(const Rect& box, uint32_t color, double fillAlpha = 1);
    void addArt(std::shared_ptr<const SvgArt> art, const Rect& box);
    void clear();
    const std::vector<Part>& parts() const { return parts_; }
    // Sets every rectangle's fill alpha (the popups' dimming blind).
    void setFillAlpha(double a);

    Rect contentBounds() const override;
    bool hitsContent(Point p) const override;
    void drawContent(cairo_t* cr) const override;
    // One rectangle fades by its fill alpha.
    bool drawContentFaded(cairo_t* cr, double alpha) const override;
    bool prefersContentCache() const override;
    bool prepareContent() const override;

private:
    std::vector<Part> parts_;
};

}  // namespace rt
