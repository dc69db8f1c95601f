/*
 * Keeps an ordered list of parts, each a filled rectangle or SVG art, and measures, hit-tests and
 * paints by walking it. Changes to the list end in contentChanged(). Painting goes from first to
 * last, so later parts cover earlier ones.
 */
#include "runtime/display/Shape.h"

namespace rt {

void Shape::fillRect(const Rect& box, uint32_t color, double fillAlpha) {
    parts_.push_back({box, color, fillAlpha, nullptr});
    contentChanged();
}

void Shape::addArt(std::shared_ptr<const SvgArt> art, const Rect& box) {
    parts_.push_back({box, 0, 1, std::move(art)});
    contentChanged();
}

void Shape::clear() {
    parts_.clear();
    contentChanged();
}

void Shape::setFillAlpha(double a) {
    for (auto& p : parts_)
        if (!p.art) p.fillAlpha = a;
    contentChanged();
}

Rect Shape::contentBounds() const {
    Rect r;
    for (const auto& p : parts_) r = r.united(p.box);
    return r;
}

bool Shape::hitsContent(Point pt) const {
    for (const auto& p : parts_) {
        if (!p.box.contains(pt)) continue;
        if (!p.art) return true;
        // Maps the point from the box to the art's own units: 10 into a box 50 wide, with art 200
        // wide, gives 40. contains() has already ruled out a zero width or height.
        const double u = (pt.x - p.box.x) * p.art->width() / p.box.width;
        const double v = (pt.y - p.box.y) * p.art->height() / p.box.height;
        if (p.art->covers({u, v})) return true;
    }
    return false;
}

namespace {

void fill(cairo_t* cr, const Shape::Part& p, double alpha) {
    cairo_set_source_rgba(cr, ((p.color >> 16) & 0xFF) / 255.0, ((p.color >> 8) & 0xFF) / 255.0,
                          (p.color & 0xFF) / 255.0, p.fillAlpha * alpha);
    cairo_rectangle(cr, p.box.x, p.box.y, p.box.width, p.box.height);
    cairo_fill(cr);
}

}  // namespace

void Shape::drawContent(cairo_t* cr) const {
    for (const auto& p : parts_) {
        if (p.art)
            p.art->render(cr, p.box);
        else
            fill(cr, p, 1);
    }
}

bool Shape::drawContentFaded(cairo_t* cr, double alpha) const {
    // Fading parts one at a time would let overlapping ones show through each other, so only a
    // single rectangle is handled; false means nothing was drawn.
    if (parts_.size() != 1 || parts_.front().art) return false;
    fill(cr, parts_.front(), alpha);
    return true;
}

bool Shape::prepareContent() const {
    bool prepared = false;
    // ensureParsed() stands left of the ||, so it runs for every art even after one has returned
    // true.
    for (const auto& p : parts_)
        if (p.art) prepared = p.art->ensureParsed() || prepared;
    return prepared;
}

bool Shape::prefersContentCache() const {
    for (const auto& p : parts_)
        if (p.art) return true;
    return false;
}

}  // namespace rt
