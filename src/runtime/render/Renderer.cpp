#include "runtime/render/Renderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/render/Blur.h"
#include "runtime/render/CacheBudget.h"
#include "runtime/render/ColorTransformPass.h"
#include "runtime/render/RenderCacheEntry.h"
#include "runtime/render/TurnedPaint.h"

// How an object reaches the device, cheapest first:
//  - plain, opaque: its content and children straight onto the target;
//  - alpha below 1: one cairo group (so overlapping children composite as one), painted with alpha;
//  - cached (cacheAsBitmap, filters, content that prefers a cache): a bitmap kept on the object,
//    re-made when its revision changes or its device scale/rotation settles on a new value (one
//    a frame), blitted at a whole pixel (drawn through the change while scale or rotation
//    is moving);
//  - colour transform: rasterised offscreen, every pixel transformed, then composited;
//  - masked: a group of the object through a group of its mask (alpha only).

namespace rt {

namespace {

// Coordinates beyond this are off any real surface; clamping keeps the integer maths sound.
constexpr double PIXEL_LIMIT = 1 << 24;
// How much a cached bitmap may be scaled while its object's transform is moving.
constexpr double MAX_STRETCH = 1.6;
// A stretch this close to 1 leaves pixels their size.
constexpr double SAME_SIZE = 0.02;
// More changed rectangles than this are drawn as their one bounding rectangle.
constexpr size_t MAX_DAMAGE_RECTS = 12;
// A changed share of the view above this is drawn whole: clipping would save little.
constexpr double WHOLE_SHARE = 0.6;
// Frames a moving transform keeps one scale before its bitmap is made again at that scale.
constexpr int SETTLE_FRAMES = 6;
// Bitmaps made again for a settled transform in one frame: the rest keep being drawn through
// and follow in the next frames, so the end of a zoom does not make them all at once.
constexpr int SETTLED_REMAKES_PER_FRAME = 1;
// A bitmap made ahead is drawn in bands of rows that each take about this long, the first band
// this many rows, so one large picture (a scene's backdrop at 2x) is spread over the frames
// before it shows.
constexpr double AHEAD_BAND_MS = 8;
constexpr int MIN_BAND_ROWS = 16;
// Lower bitmaps are made whole: they cost little, and each band costs some of it again.
constexpr int MIN_BANDED_ROWS = 16 * MIN_BAND_ROWS;

cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

Matrix currentMatrix(cairo_t* cr) {
    cairo_matrix_t c;
    cairo_get_matrix(cr, &c);
    return {c.xx, c.yx, c.xy, c.yy, c.x0, c.y0};
}

// cairo puts a context into a permanent error state on a singular matrix (an object at scale 0),
// so such objects are left out before they reach it.
bool isDrawable(const Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The transform without its translation: a cached bitmap serves every position of one of these.
Matrix linearPart(const Matrix& m) { return {m.a, m.b, m.c, m.d, 0, 0}; }

// How far a linear map stretches at most and at least: its two singular values.
std::pair<double, double> stretches(const Matrix& m) {
    const double e = (m.a + m.d) / 2, f = (m.a - m.d) / 2, g = (m.b + m.c) / 2, h = (m.b - m.c) / 2;
    const double q = std::hypot(e, h), r = std::hypot(f, g);
    return {q + r, std::abs(q - r)};
}

bool sameMatrix(const Matrix& p, const Matrix& q) {
    constexpr double eps = 1e-9;
    return std::abs(p.a - q.a) < eps && std::abs(p.b - q.b) < eps && std::abs(p.c - q.c) < eps &&
           std::abs(p.d - q.d) < eps && std::abs(p.tx - q.tx) < eps && std::abs(p.ty - q.ty) < eps;
}

int clampedPixel(double v) { return static_cast<int>(std::clamp(v, -PIXEL_LIMIT, PIXEL_LIMIT)); }

PixelRect pixelsCovering(const Rect& r) {
    if (r.isEmpty()) return {};
    return {clampedPixel(std::floor(r.x)), clampedPixel(std::floor(r.y)), clampedPixel(std::ceil(r.right())),
            clampedPixel(std::ceil(r.bottom()))};
}

// The target's clip in device pixels (a group's own extent inside a group).
PixelRect deviceClip(cairo_t* cr) {
    cairo_matrix_t keep;
    cairo_get_matrix(cr, &keep);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_set_matrix(cr, &keep);
    return pixelsCovering({x0, y0, x1 - x0, y1 - y0});
}

void clipToPixels(cairo_t* cr, const PixelRect& r) {
    cairo_matrix_t keep;
    cairo_get_matrix(cr, &keep);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.x0, r.y0, r.width(), r.height());
    cairo_clip(cr);
    cairo_set_matrix(cr, &keep);
}

// Composites a device-aligned bitmap with its pixel (0, 0) at device pixel (x, y). A surface
// that could not be made (out of memory) is skipped: as a source it would end the whole frame.
void blit(cairo_t* cr, cairo_surface_t* bitmap, int x, int y, double alpha) {
    if (cairo_surface_status(bitmap) != CAIRO_STATUS_SUCCESS) return;
    cairo_matrix_t keep;
    cairo_get_matrix(cr, &keep);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, bitmap, x, y);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_set_matrix(cr, &keep);
}

// A fully opaque bitmap (a background) is kept without alpha: cairo then copies it instead of
// blending it, pixel by pixel, every frame.
SurfacePtr withoutAlphaWhenOpaque(SurfacePtr argb) {
    cairo_surface_t* s = argb.get();
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return argb;
    cairo_surface_flush(s);
    const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xFF) return argb;
    }
    SurfacePtr rgb(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_surface_flush(rgb.get());
    const int rgbStride = cairo_image_surface_get_stride(rgb.get());
    unsigned char* out = cairo_image_surface_get_data(rgb.get());
    for (int y = 0; y < height; ++y)
        std::memcpy(out + static_cast<size_t>(y) * rgbStride, data + static_cast<size_t>(y) * stride, static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(rgb.get());
    return rgb;
}

// A bitmap kept without alpha (see above) covers every pixel of its area.
bool isOpaque(cairo_surface_t* bitmap) {
    return cairo_surface_status(bitmap) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_format(bitmap) == CAIRO_FORMAT_RGB24;
}

bool wantsCache(const DisplayObject& o) {
    return o.cacheAsBitmap() || !o.filters().empty() || o.prefersContentCache();
}

bool isInSubtree(const DisplayObject& root, const DisplayObject& o) {
    for (const DisplayObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// `of`'s coordinates to `space`'s, through the top of their tree.
Matrix relativeMatrix(const DisplayObject& space, const DisplayObject& of) {
    return space.concatenatedMatrix().inverted() * of.concatenatedMatrix();
}

// The alpha a child is drawn with (a colour transform that only fades counts as alpha); 0 for a
// child not drawn at all (hidden, a mask, faded out).
double drawnAlpha(const DisplayObject& o) {
    if (!o.visible() || o.isMask()) return 0;
    double alpha = o.alpha();
    if (!o.colorTransform().changesColour()) alpha *= o.colorTransform().alphaMultiplier;
    return std::clamp(alpha, 0.0, 1.0);
}

// A mask stays in its own place in the tree: the masked object's coordinates to the mask's
// parent's.
Matrix maskPlacement(const DisplayObject& masked, const DisplayObject& mask) {
    const Matrix maskParent = mask.parent() ? mask.parent()->concatenatedMatrix() : Matrix{};
    return masked.concatenatedMatrix().inverted() * maskParent;
}

// Everything that decides a piece's pixels, folded into one number.
class Look {
public:
    explicit Look(uint64_t start = 0) : h_(start ^ 0xcbf29ce484222325ull) {}
    Look& add(uint64_t v) {
        h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        return *this;
    }
    Look& add(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return add(bits);
    }
    Look& add(const Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
    Look& add(const PixelRect& r) {
        return add(static_cast<uint64_t>(r.x0)).add(static_cast<uint64_t>(r.y0)).add(static_cast<uint64_t>(r.x1)).add(static_cast<uint64_t>(r.y1));
    }
    Look& add(const ColorTransform& c) {
        return add(c.redMultiplier).add(c.greenMultiplier).add(c.blueMultiplier).add(c.alphaMultiplier)
            .add(c.redOffset).add(c.greenOffset).add(c.blueOffset).add(c.alphaOffset);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_;
};

std::atomic<uint64_t> lastPlanId{0};
std::atomic<uint64_t> lastBitmapMade{0};
std::atomic<uint64_t> lastPass{0};

// The entry becomes the object's own: listed in the budget, the one it replaces (destroyed, or
// kept behind it by the caller) no longer.
RenderCacheEntry* adopt(const DisplayObject& o, std::unique_ptr<RenderCacheEntry> entry) {
    entry->owner = &o;
    CacheBudget::instance().add(*entry);
    auto* adopted = entry.get();
    o.renderCache() = std::move(entry);
    return adopted;
}

// The object's own entry, taken from it to be kept behind another (or dropped).
std::unique_ptr<RenderCacheEntry> release(const DisplayObject& o) {
    std::unique_ptr<RenderCacheEntry> entry(static_cast<RenderCacheEntry*>(o.renderCache().release()));
    if (entry && entry->owner) {
        CacheBudget::instance().remove(*entry);
        entry->owner = nullptr;
    }
    return entry;
}

// One draw call's walk. Blur widths are in root units, so they scale with the root-to-device
// transform the walk starts from.
class TreePainter {
public:
    using Piece = DrawnPicture::Piece;

    // `view`: the device pixels the target shows, which decide what a cached bitmap keeps (not the
    // clip, which may be only this frame's changes). `planId`: the plan whose cache decisions the
    // draw follows, 0 for none.
    TreePainter(const Matrix& rootToDevice, const PixelRect& view, uint64_t planId = 0)
        : blurScaleX_(std::hypot(rootToDevice.a, rootToDevice.b)),
          blurScaleY_(std::hypot(rootToDevice.c, rootToDevice.d)),
          view_(view),
          planId_(planId),
          pass_(++lastPass) {}

    uint64_t pass() const { return pass_; }
    // Where the first piece surveyed paints opaque pixels over whatever lies beneath.
    const PixelRect& opaqueBase() const { return opaqueBase_; }

    // Makes the bitmaps of a subtree not shown yet, for the place it will have, until `deadline`;
    // false when some were left for later.
    bool drawAhead(const DisplayObject& o, const Matrix& parentToDevice, std::chrono::steady_clock::time_point deadline) {
        aheadUntil_ = deadline;
        aheadLeft_ = false;
        std::vector<Piece> unused;
        surveyChild(o, parentToDevice, 0, unused);
        aheadUntil_.reset();
        return !aheadLeft_;
    }

    // The walk of a draw that draws nothing: the pieces the frame will draw, in drawing order,
    // each with its device box and its look; cached bitmaps are decided (and made) on the way.
    // It follows drawOwn and everything below it step by step.
    void surveyOwn(const DisplayObject& o, const Matrix& toDevice, uint64_t context, std::vector<Piece>& pieces) {
        const Rect own = o.contentBounds();
        if (!own.isEmpty()) {
            // A pixel more: bitmap filtering and antialiasing reach just past the geometry.
            const PixelRect box = pixelsCovering(toDevice.apply(own)).expanded(1, 1);
            pieces.push_back({pieceKey(o, false), box, Look(context).add(o.revision()).add(toDevice).value()});
        }
        if (auto* c = dynamic_cast<const Container*>(&o))
            for (const auto& child : c->children()) surveyChild(*child, toDevice, context, pieces);
    }

    // A childless object's content faded in one pass, where it can be.
    static bool drawFaded(cairo_t* cr, const DisplayObject& o, double alpha) {
        cairo_save(cr);
        const bool drawn = o.drawContentFaded(cr, alpha);
        cairo_restore(cr);
        return drawn;
    }

    // The object's content then its children, in its local coordinates (the current ones).
    void drawOwn(cairo_t* cr, const DisplayObject& o) {
        cairo_save(cr);
        o.drawContent(cr);
        cairo_restore(cr);
        if (auto* c = dynamic_cast<const Container*>(&o))
            for (const auto& child : c->children()) drawChild(cr, *child);
    }

private:
    static uint64_t pieceKey(const DisplayObject& o, bool cached) { return o.serial() * 2 + (cached ? 1 : 0); }

    void surveyChild(const DisplayObject& o, const Matrix& parent, uint64_t context, std::vector<Piece>& pieces) {
        if (const double alpha = drawnAlpha(o); alpha > 0) surveyPaint(o, parent, alpha, true, context, pieces);
    }

    void surveyPaint(const DisplayObject& o, const Matrix& parent, double alpha, bool withMask, uint64_t context,
                     std::vector<Piece>& pieces) {
        const Matrix local = o.matrix();
        if (!isDrawable(local) || !isDrawable(parent * local)) return;
        const Matrix toDevice = parent * local;
        if (withMask && o.mask()) {
            // The mask's pixels decide what shows of everything under it.
            ++groups_;
            std::vector<Piece> maskPieces;
            surveyMask(o, *o.mask(), toDevice, maskPieces);
            Look look(context);
            look.add(alpha);
            for (const Piece& p : maskPieces) look.add(p.look).add(p.box);
            surveyUnmasked(o, toDevice, 1, look.value(), pieces);
            --groups_;
            return;
        }
        surveyUnmasked(o, toDevice, alpha, context, pieces);
    }

    void surveyMask(const DisplayObject& masked, const DisplayObject& mask, const Matrix& toDevice, std::vector<Piece>& pieces) {
        const Matrix placement = maskPlacement(masked, mask);
        if (!isDrawable(placement)) return;
        surveyPaint(mask, toDevice * placement, 1, false, 0, pieces);
    }

    void surveyUnmasked(const DisplayObject& o, const Matrix& toDevice, double alpha, uint64_t context,
                        std::vector<Piece>& pieces) {
        if (wantsCache(o)) {
            const Shown shown = decide(o, toDevice);
            if (!shown.entry) return;
            const RenderCacheEntry& e = *shown.entry;
            const PixelRect box = shown.through ? throughBox(e, toDevice) : blitBox(e, toDevice);
            Look look(context);
            look.add(e.made).add(alpha).add(static_cast<uint64_t>(shown.through));
            if (shown.through)
                look.add(toDevice);
            else
                look.add(box);
            if (pieces.empty() && groups_ == 0 && !shown.through && alpha >= 1 && isOpaque(e.surface.get()))
                opaqueBase_ = box;
            pieces.push_back({pieceKey(o, true), box, look.value()});
            return;
        }
        if (o.renderCache()) o.renderCache().reset();
        if (o.colorTransform().changesColour()) {
            ++groups_;
            surveyOwn(o, toDevice, Look(context).add(o.serial()).add(o.colorTransform()).add(alpha).value(), pieces);
            --groups_;
            return;
        }
        if (alpha < 1) {
            ++groups_;
            surveyOwn(o, toDevice, Look(context).add(o.serial()).add(alpha).value(), pieces);
            --groups_;
            return;
        }
        surveyOwn(o, toDevice, context, pieces);
    }

    static PixelRect blitBox(const RenderCacheEntry& e, const Matrix& toDevice) {
        return e.area.translated(clampedPixel(std::round(toDevice.tx)), clampedPixel(std::round(toDevice.ty)));
    }

    static Matrix throughMatrix(const RenderCacheEntry& e, const Matrix& toDevice) {
        const Matrix toSurface = Matrix::translation(-e.area.x0, -e.area.y0) * e.madeFor;
        return toDevice * toSurface.inverted();
    }

    // A pixel more for the filtering, and one for the scaled copy's whole-pixel size.
    static PixelRect throughBox(const RenderCacheEntry& e, const Matrix& toDevice) {
        const Rect surface{0, 0, static_cast<double>(e.area.width()), static_cast<double>(e.area.height())};
        return pixelsCovering(throughMatrix(e, toDevice).apply(surface)).expanded(2, 2);
    }

    struct CacheBuild {
        const DisplayObject* root;
        RenderCacheEntry* entry;
    };

    void drawChild(cairo_t* cr, const DisplayObject& o) {
        if (const double alpha = drawnAlpha(o); alpha > 0) paint(cr, o, alpha, true);
    }

    void paint(cairo_t* cr, const DisplayObject& o, double alpha, bool withMask) {
        const Matrix local = o.matrix();
        if (!isDrawable(local) || !isDrawable(currentMatrix(cr) * local)) return;
        cairo_save(cr);
        const cairo_matrix_t m = toCairo(local);
        cairo_transform(cr, &m);
        if (withMask && o.mask())
            paintMasked(cr, o, *o.mask(), alpha);
        else
            paintUnmasked(cr, o, alpha);
        cairo_restore(cr);
    }

    void paintUnmasked(cairo_t* cr, const DisplayObject& o, double alpha) {
        const Matrix toDevice = currentMatrix(cr);
        if (wantsCache(o)) {
            blitCached(cr, o, toDevice, alpha);
            return;
        }
        if (o.renderCache()) o.renderCache().reset();
        if (o.colorTransform().changesColour()) {
            const PixelRect area = pixelsCovering(subtreeBounds(o, toDevice)).intersected(deviceClip(cr));
            if (area.isEmpty()) return;
            const SurfacePtr bitmap = rasterise(o, Matrix::translation(-area.x0, -area.y0) * toDevice, area);
            blit(cr, bitmap.get(), area.x0, area.y0, alpha);
            return;
        }
        if (alpha >= 1) {
            drawOwn(cr, o);
            return;
        }
        if (!dynamic_cast<const Container*>(&o) && drawFaded(cr, o, alpha)) return;
        const PixelRect area = pixelsCovering(subtreeBounds(o, toDevice)).intersected(deviceClip(cr));
        if (area.isEmpty()) return;
        clipToPixels(cr, area);
        cairo_push_group(cr);
        drawOwn(cr, o);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }

    void paintMasked(cairo_t* cr, const DisplayObject& o, const DisplayObject& mask, double alpha) {
        const PixelRect area = pixelsCovering(subtreeBounds(o, currentMatrix(cr))).intersected(deviceClip(cr));
        if (area.isEmpty()) return;
        clipToPixels(cr, area);
        cairo_push_group(cr);
        paintUnmasked(cr, o, 1);
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        drawMask(cr, o, mask);
        if (alpha < 1) {
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
            cairo_set_source_rgba(cr, 0, 0, 0, alpha);
            cairo_paint(cr);
        }
        cairo_pattern_t* coverage = cairo_pop_group(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, coverage);
        cairo_pattern_destroy(coverage);
        cairo_pattern_destroy(content);
    }

    // The mask in its own place in the tree, whatever its visibility and alpha: the game hides
    // its mask shapes and still masks with them. `cr` is in `masked`'s coordinates.
    void drawMask(cairo_t* cr, const DisplayObject& masked, const DisplayObject& mask) {
        const Matrix placement = maskPlacement(masked, mask);
        if (!isDrawable(placement)) return;
        for (const CacheBuild& build : builds_) {
            if (!isInSubtree(*build.root, mask))
                build.entry->outsideMasks.push_back(
                    {mask.weak_from_this(), mask.revision(), relativeMatrix(*build.root, mask)});
        }
        cairo_save(cr);
        const cairo_matrix_t m = toCairo(placement);
        cairo_transform(cr, &m);
        paint(cr, mask, 1, false);
        cairo_restore(cr);
    }

    // How a cached object shows in this frame: its bitmap, blitted or drawn through a changing
    // transform; no entry when none of it is in view.
    struct Shown {
        RenderCacheEntry* entry = nullptr;
        bool through = false;
    };

    void blitCached(cairo_t* cr, const DisplayObject& o, const Matrix& toDevice, double alpha) {
        auto* planned = dynamic_cast<RenderCacheEntry*>(o.renderCache().get());
        Shown shown;
        if (planId_ != 0 && planned && planned->plannedBy == planId_)
            shown = {planned->planned == RenderCacheEntry::PlannedAs::Not ? nullptr : planned,
                     planned->planned == RenderCacheEntry::PlannedAs::DrawnThrough};
        else
            shown = decide(o, toDevice);
        if (!shown.entry) return;
        if (shown.through) {
            drawThroughChange(cr, *shown.entry, toDevice, alpha);
            return;
        }
        const PixelRect at = blitBox(*shown.entry, toDevice);
        blit(cr, shown.entry->surface.get(), at.x0, at.y0, alpha);
    }

    Shown decide(const DisplayObject& o, const Matrix& toDevice) {
        const Shown shown = decideUnstamped(o, toDevice);
        if (auto* e = dynamic_cast<RenderCacheEntry*>(o.renderCache().get())) {
            e->lastUsed = pass_;
            e->plannedBy = planId_;
            e->planned = !shown.entry ? RenderCacheEntry::PlannedAs::Not
                         : shown.through ? RenderCacheEntry::PlannedAs::DrawnThrough
                                         : RenderCacheEntry::PlannedAs::Blitted;
        }
        return shown;
    }

    Shown decideUnstamped(const DisplayObject& o, const Matrix& toDevice) {
        const int originX = clampedPixel(std::round(toDevice.tx));
        const int originY = clampedPixel(std::round(toDevice.ty));
        const Matrix linear = linearPart(toDevice);
        const PixelRect bounds = pixelsCovering(subtreeBounds(o, linear));
        const PixelRect clip = view_.translated(-originX, -originY);
        const PixelRect needed = bounds.intersected(clip);
        if (needed.isEmpty()) return {};
        auto* entry = dynamic_cast<RenderCacheEntry*>(o.renderCache().get());
        if (aheadUntil_ && builds_.empty()) return decideAhead(o, entry, linear, bounds, clip);
        if (entry && entry->madeAhead) {
            // The frame that first shows a bitmap made ahead behaves as if it had just made it;
            // one that no longer fits is dropped, as if it had never been made.
            const bool fits = isCurrent(*entry, o, linear, needed);
            if (fits && !entry->finished()) drawBands(o, *entry, std::nullopt);
            // Met again while drawing the next band of the bitmap holding it, it stays made
            // ahead with that one.
            if (!fits || !aheadUntil_) endAhead(o, fits);
            if (!fits) entry = nullptr;
        } else if (entry) {
            noteSettling(*entry, linear);
        }
        if (entry && !isCurrent(*entry, o, linear, needed) && entry->previous &&
            (isCurrent(*entry->previous, o, linear, needed) || servesSettledScale(*entry->previous, *entry, o, linear)))
            entry = swapInPrevious(o);
        if (entry && !isCurrent(*entry, o, linear, needed) && canDrawThroughChange(*entry, o, linear)) {
            remember(*entry, linear);
            return {entry, true};
        }
        if (!entry || !isCurrent(*entry, o, linear, needed)) {
            if (entry && isCurrentApartFromTransform(*entry, o) && settledRemakesLeft_ > 0) --settledRemakesLeft_;
            entry = make(o, entry, linear, bounds, clip);
        }
        remember(*entry, linear);
        return {entry, false};
    }

    // Ahead of the frame that shows the object, its bitmap is made only where that frame would
    // make one anew (there is none, or none that could still serve by being drawn through a change
    // or swapped back in), and nothing else of its state is touched: the frame then does what it
    // would have done, only without the rasterising. The bitmaps inside it (made while
    // rasterising it) count as made ahead with it, so only an object with none inside yet is
    // made ahead: dropping them all again then leaves things as they were.
    Shown decideAhead(const DisplayObject& o, RenderCacheEntry* entry, const Matrix& linear, const PixelRect& bounds,
                      const PixelRect& clip) {
        if (entry && entry->madeAhead) {
            if (isCurrent(*entry, o, linear, bounds.intersected(clip))) {
                if (!entry->finished()) drawBands(o, *entry, aheadUntil_);
                return {};
            }
            endAhead(o, false);
        } else if (entry && (isCurrentApartFromTransform(*entry, o) ||
                             (entry->previous && isCurrentApartFromTransform(*entry->previous, o)))) {
            return {};
        }
        if (holdsCaches(o)) return {};
        if (std::chrono::steady_clock::now() >= *aheadUntil_) {
            aheadLeft_ = true;
            return {};
        }
        // Parsing art and painting it may each take most of a frame: after a parse, the painting
        // and the rest wait for the next frame.
        if (prepareSubtree(o)) {
            aheadUntil_ = std::chrono::steady_clock::now();
            aheadLeft_ = true;
            return {};
        }
        if (o.renderCache()) o.renderCache().reset();
        // Filters and colour transforms work on the whole bitmap; anything else can be drawn a
        // band at a time, each band's pixels exactly as the whole drawing gives them.
        std::unique_ptr<RenderCacheEntry> fresh = newEntry(o, linear, bounds, clip);
        if (!o.filters().empty() || o.colorTransform().changesColour() || fresh->area.height() < MIN_BANDED_ROWS) {
            makeWhole(o, nullptr, std::move(fresh));
            return {};
        }
        fresh->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fresh->area.width(), fresh->area.height()));
        fresh->rowsDrawn = 0;
        drawBands(o, *adopt(o, std::move(fresh)), aheadUntil_);
        return {};
    }

    // Draws the next bands of an unfinished bitmap, starting none after `deadline` (all of them
    // without one); a finished one is kept without alpha when it is opaque, as a whole one is.
    void drawBands(const DisplayObject& o, RenderCacheEntry& e, std::optional<std::chrono::steady_clock::time_point> deadline) {
        using Clock = std::chrono::steady_clock;
        const Matrix toSurface = Matrix::translation(-e.area.x0, -e.area.y0) * e.madeFor;
        while (!e.finished()) {
            const Clock::time_point start = Clock::now();
            if (deadline && start >= *deadline) {
                aheadLeft_ = true;
                return;
            }
            const int left = e.area.height() - e.rowsDrawn;
            // Some art costs much the same whatever band is drawn (its text is laid out each
            // time): bands grow while they stay within their time.
            if (e.bandRows == 0)
                e.bandRows = MIN_BAND_ROWS;
            else if (e.lastBandMs < AHEAD_BAND_MS)
                e.bandRows *= 2;
            const int rows = deadline ? std::min(e.bandRows, left) : left;
            builds_.push_back({&o, &e});
            drawSubtree(e.surface.get(), o, toSurface, e.area, e.rowsDrawn, e.rowsDrawn + rows);
            builds_.pop_back();
            e.lastBandMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            e.rowsDrawn += rows;
        }
        e.surface = withoutAlphaWhenOpaque(std::move(e.surface));
    }

    // The bitmaps made ahead in the object's subtree stop being so: kept as if the frame had just
    // made them, or dropped as if they had never been made.
    static void endAhead(const DisplayObject& o, bool keep) {
        if (auto* e = dynamic_cast<RenderCacheEntry*>(o.renderCache().get()); e && e->madeAhead) {
            if (keep)
                e->madeAhead = false;
            else
                o.renderCache().reset();
        }
        if (auto* c = dynamic_cast<const Container*>(&o))
            for (const auto& child : c->children()) endAhead(*child, keep);
    }

    static bool prepareSubtree(const DisplayObject& o) {
        bool prepared = o.prepareContent();
        if (auto* c = dynamic_cast<const Container*>(&o))
            for (const auto& child : c->children()) prepared = prepareSubtree(*child) || prepared;
        return prepared;
    }

    static bool holdsCaches(const DisplayObject& o) {
        if (auto* c = dynamic_cast<const Container*>(&o))
            for (const auto& child : c->children())
                if (child->renderCache() || holdsCaches(*child)) return true;
        return false;
    }

    // A new bitmap of the object for `linear`, now the object's own; the one it replaces is kept
    // behind it while it still shows the object as it is.
    RenderCacheEntry* make(const DisplayObject& o, RenderCacheEntry* entry, const Matrix& linear, const PixelRect& bounds,
                           const PixelRect& clip) {
        return makeWhole(o, entry, newEntry(o, linear, bounds, clip));
    }

    // Rasterises the new bitmap `fresh` whole and gives it to the object in place of `entry`.
    RenderCacheEntry* makeWhole(const DisplayObject& o, RenderCacheEntry* entry, std::unique_ptr<RenderCacheEntry> fresh) {
        builds_.push_back({&o, fresh.get()});
        fresh->surface = withoutAlphaWhenOpaque(
            rasterise(o, Matrix::translation(-fresh->area.x0, -fresh->area.y0) * fresh->madeFor, fresh->area));
        builds_.pop_back();
        if (entry && isCurrentApartFromTransform(*entry, o)) {
            fresh->previous = release(o);
            fresh->previous->previous.reset();
        }
        return adopt(o, std::move(fresh));
    }

    // A bitmap of the object for `linear`, its pixels not drawn yet (and to be drawn whole, unless
    // the caller draws it in bands).
    std::unique_ptr<RenderCacheEntry> newEntry(const DisplayObject& o, const Matrix& linear, const PixelRect& bounds,
                                               const PixelRect& clip) {
        auto fresh = std::make_unique<RenderCacheEntry>();
        fresh->revision = o.revision();
        fresh->made = ++lastBitmapMade;
        fresh->madeFor = linear;
        fresh->settlingAt = linear;
        fresh->blurScaleX = blurScaleX_;
        fresh->blurScaleY = blurScaleY_;
        fresh->madeAhead = aheadUntil_.has_value();
        // An object far larger than the view keeps only the part around it. A filtered
        // one keeps only what is seen, plus the pixels the filter reads there: blurring
        // costs by the pixel, and what it blurs (a scene under a popup) holds still.
        const auto [padX, padY] = filterPadding(o);
        const PixelRect kept = o.filters().empty() ? clip.expanded(clip.width(), clip.height()) : clip;
        fresh->exact = bounds.intersected(kept);
        fresh->area = bounds.intersected(kept.expanded(padX, padY));
        fresh->complete = fresh->exact.contains(bounds);
        fresh->rowsDrawn = fresh->area.height();
        return fresh;
    }

    // The kept bitmap becomes the current one, the current one the kept one.
    static RenderCacheEntry* swapInPrevious(const DisplayObject& o) {
        std::unique_ptr<RenderCacheEntry> current = release(o);
        std::unique_ptr<RenderCacheEntry> previous = std::move(current->previous);
        previous->settlingAt = current->settlingAt;
        previous->settledFrames = current->settledFrames;
        previous->previous = std::move(current);
        return adopt(o, std::move(previous));
    }

    static void remember(RenderCacheEntry& e, const Matrix& linear) { e.lastRequested = linear; }

    static bool sameSize(const Matrix& p, const Matrix& q) {
        if (!isDrawable(q)) return false;
        const auto [most, least] = stretches(p * q.inverted());
        return most < 1 + SAME_SIZE && least > 1 - SAME_SIZE;
    }

    static void noteSettling(RenderCacheEntry& e, const Matrix& linear) {
        if (sameSize(linear, e.settlingAt)) {
            ++e.settledFrames;
        } else {
            e.settlingAt = linear;
            e.settledFrames = 0;
        }
    }

    static bool hasSettled(const RenderCacheEntry& e) { return e.settledFrames >= SETTLE_FRAMES; }

    // The kept bitmap of a settled scale (the zoom back out of a swaying object) is drawn
    // through the sway instead of a new one being made.
    bool servesSettledScale(const RenderCacheEntry& kept, const RenderCacheEntry& current, const DisplayObject& o,
                            const Matrix& linear) const {
        return hasSettled(current) && kept.complete && keepsPixelSize(linear, kept) && isCurrentApartFromTransform(kept, o);
    }

    // A zoom or a sway would otherwise rasterise the object (SVG art: milliseconds) every frame.
    // The bitmap serves while the transform is still moving and within MAX_STRETCH of its scale;
    // once it holds still, or its scale holds while it sways, it is made again so it rests sharp
    // and is no longer scaled every frame (one a frame: the others wait, drawn through).
    bool canDrawThroughChange(const RenderCacheEntry& e, const DisplayObject& o, const Matrix& linear) const {
        if (!e.complete || !isCurrentApartFromTransform(e, o) || !isDrawable(e.madeFor)) return false;
        const bool settled = sameMatrix(e.lastRequested, linear) || (hasSettled(e) && !keepsPixelSize(linear, e));
        if (settled && settledRemakesLeft_ > 0) return false;
        const auto [most, least] = stretches(linear * e.madeFor.inverted());
        return most <= MAX_STRETCH && least >= 1 / MAX_STRETCH;
    }

    static bool keepsPixelSize(const Matrix& linear, const RenderCacheEntry& e) { return sameSize(linear, e.madeFor); }

    void drawThroughChange(cairo_t* cr, const RenderCacheEntry& e, const Matrix& toDevice, double alpha) {
        if (cairo_surface_status(e.surface.get()) != CAIRO_STATUS_SUCCESS) return;
        // Surface pixels to the object's coordinates, then on to the device.
        const Matrix through = throughMatrix(e, toDevice);
        // A turn alone keeps the pixels' size, and the nearest pixel then looks the same at a
        // third of the cost of blending four.
        if (keepsPixelSize(linearPart(toDevice), e)) {
            paintThrough(cr, e.surface.get(), through, CAIRO_FILTER_FAST, alpha);
            return;
        }
        // Blending four pixels through a turn costs several times what it costs through a scale
        // alone (a swaying part during a zoom): the bitmap is scaled first, then turned.
        if (const double k = turnedScaleOf(through); k > 0) {
            const SurfacePtr scaled = scaledCopy(e.surface.get(), k);
            paintThrough(cr, scaled.get(), through * Matrix::scaling(1 / k, 1 / k), CAIRO_FILTER_FAST, alpha);
            return;
        }
        paintThrough(cr, e.surface.get(), through, CAIRO_FILTER_BILINEAR, alpha);
    }

    // Paints `bitmap` through `toDevice` (its pixels to the device's).
    static void paintThrough(cairo_t* cr, cairo_surface_t* bitmap, const Matrix& toDevice, cairo_filter_t filter,
                             double alpha) {
        if (cairo_surface_status(bitmap) != CAIRO_STATUS_SUCCESS) return;
        // The nearest pixel through a turn: the same bytes in one pass of our own, where cairo's
        // general sampler and separate blend cost a third of a frame at rest.
        if (filter == CAIRO_FILTER_FAST && paintTurnedNearest(cr, bitmap, toDevice, alpha)) return;
        const cairo_matrix_t m = toCairo(toDevice);
        cairo_save(cr);
        cairo_set_matrix(cr, &m);
        cairo_set_source_surface(cr, bitmap, 0, 0);
        // Outside the surface the source is transparent: no clip needed (a turned clip would
        // cost a mask of its own).
        cairo_pattern_set_filter(cairo_get_source(cr), filter);
        if (alpha >= 1)
            cairo_paint(cr);
        else
            cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    // The scale of a map that turns and scales evenly (no mirror, no skew) and does turn; 0 for
    // any other.
    static double turnedScaleOf(const Matrix& m) {
        constexpr double eps = 1e-9;
        if (std::abs(m.a - m.d) > eps || std::abs(m.b + m.c) > eps || std::abs(m.b) < eps) return 0;
        return std::hypot(m.a, m.b);
    }

    // The bitmap scaled by `k`, its edge blended with transparency as a scaled paint blends it.
    static SurfacePtr scaledCopy(cairo_surface_t* bitmap, double k) {
        const int width = static_cast<int>(std::ceil(cairo_image_surface_get_width(bitmap) * k));
        const int height = static_cast<int>(std::ceil(cairo_image_surface_get_height(bitmap) * k));
        SurfacePtr scaled(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        cairo_t* cr = cairo_create(scaled.get());
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, bitmap, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        return scaled;
    }

    bool isCurrent(const RenderCacheEntry& e, const DisplayObject& o, const Matrix& linear, const PixelRect& needed) const {
        return sameMatrix(e.madeFor, linear) && e.exact.contains(needed) && isCurrentApartFromTransform(e, o);
    }

    bool isCurrentApartFromTransform(const RenderCacheEntry& e, const DisplayObject& o) const {
        if (e.revision != o.revision() || e.blurScaleX != blurScaleX_ || e.blurScaleY != blurScaleY_) return false;
        for (const auto& outside : e.outsideMasks) {
            const auto mask = outside.mask.lock();
            if (!mask || mask->revision() != outside.revision || !sameMatrix(relativeMatrix(o, *mask), outside.placement))
                return false;
        }
        return true;
    }

    // The object's subtree with its colour transform and filters, on a new surface of `area`'s
    // size; `toSurface` maps the object's coordinates to the surface's pixels.
    SurfacePtr rasterise(const DisplayObject& o, const Matrix& toSurface, const PixelRect& area) {
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width(), area.height()));
        drawSubtree(surface.get(), o, toSurface, area, 0, area.height());
        if (o.colorTransform().changesColour()) applyColorTransform(surface.get(), o.colorTransform());
        for (const BlurFilter& f : o.filters())
            boxBlur(surface.get(), boxX(f), boxY(f), f.quality);
        return surface;
    }

    // The object's subtree onto `surface` (of `area`'s size) through `toSurface`, in its rows from
    // `firstRow` up to `endRow` only.
    void drawSubtree(cairo_surface_t* surface, const DisplayObject& o, const Matrix& toSurface, const PixelRect& area,
                     int firstRow, int endRow) {
        cairo_t* cr = cairo_create(surface);
        if (firstRow > 0 || endRow < area.height()) {
            cairo_rectangle(cr, 0, firstRow, area.width(), endRow - firstRow);
            cairo_clip(cr);
        }
        const cairo_matrix_t m = toCairo(toSurface);
        cairo_set_matrix(cr, &m);
        const PixelRect outerView = std::exchange(view_, PixelRect{0, 0, area.width(), area.height()});
        drawOwn(cr, o);
        view_ = outerView;
        cairo_destroy(cr);
    }

    int boxX(const BlurFilter& f) const { return std::max(1, static_cast<int>(std::lround(f.blurX * blurScaleX_))); }
    int boxY(const BlurFilter& f) const { return std::max(1, static_cast<int>(std::lround(f.blurY * blurScaleY_))); }

    // Device bounds of what the object paints: content, drawn children, the spread of blurs.
    Rect subtreeBounds(const DisplayObject& o, const Matrix& toDevice) const {
        Rect r;
        const Rect own = o.contentBounds();
        if (!own.isEmpty()) r = toDevice.apply(own);
        if (auto* c = dynamic_cast<const Container*>(&o)) {
            for (const auto& child : c->children()) {
                if (!child->visible() || child->isMask() || child->alpha() <= 0) continue;
                const Matrix m = toDevice * child->matrix();
                if (isDrawable(m)) r = r.united(subtreeBounds(*child, m));
            }
        }
        if (r.isEmpty()) return r;
        const auto [padX, padY] = filterPadding(o);
        return {r.x - padX, r.y - padY, r.width + 2.0 * padX, r.height + 2.0 * padY};
    }

    // How far the object's filters spread a pixel, in device pixels on each side.
    std::pair<int, int> filterPadding(const DisplayObject& o) const {
        int padX = 0, padY = 0;
        for (const BlurFilter& f : o.filters()) {
            padX += blurPadding(boxX(f), f.quality);
            padY += blurPadding(boxY(f), f.quality);
        }
        return {padX, padY};
    }

    double blurScaleX_;
    double blurScaleY_;
    PixelRect view_;
    uint64_t planId_;
    uint64_t pass_;
    int settledRemakesLeft_ = SETTLED_REMAKES_PER_FRAME;
    // Inside a group (alpha, colour transform, mask) while surveying: what is drawn there is
    // composited later, not straight onto the target.
    int groups_ = 0;
    PixelRect opaqueBase_;
    // While bitmaps are made ahead: until when, and whether some had to wait for another frame.
    std::optional<std::chrono::steady_clock::time_point> aheadUntil_;
    bool aheadLeft_ = false;
    std::vector<CacheBuild> builds_;
};

// The pixels where the new pieces differ from the old: a piece that came, went, moved or
// changed its look, and one now drawn under a piece it was drawn over.
std::vector<PixelRect> changedPixels(const std::vector<DrawnPicture::Piece>& before,
                                     const std::vector<DrawnPicture::Piece>& now) {
    std::unordered_map<uint64_t, size_t> indexBefore;
    indexBefore.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) indexBefore.emplace(before[i].key, i);
    std::vector<bool> stayed(before.size(), false);
    std::vector<PixelRect> changed;
    size_t highestBefore = 0;
    bool anyBefore = false;
    for (const auto& piece : now) {
        const auto found = indexBefore.find(piece.key);
        if (found == indexBefore.end()) {
            changed.push_back(piece.box);
            continue;
        }
        const auto& old = before[found->second];
        stayed[found->second] = true;
        if (old.look != piece.look || old.box != piece.box) {
            changed.push_back(old.box);
            changed.push_back(piece.box);
        } else if (anyBefore && found->second < highestBefore) {
            changed.push_back(piece.box);
        }
        if (!anyBefore || found->second > highestBefore) highestBefore = found->second;
        anyBefore = true;
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!stayed[i]) changed.push_back(before[i].box);
    return changed;
}

// A few rectangles holding the changed pixels: neighbours are joined where that adds little.
std::vector<PixelRect> damageRects(std::vector<PixelRect> changed, const PixelRect& view) {
    std::vector<PixelRect> rects;
    for (const PixelRect& r : changed) {
        const PixelRect seen = r.intersected(view);
        if (!seen.isEmpty()) rects.push_back(seen);
    }
    if (rects.size() > 4 * MAX_DAMAGE_RECTS) {
        PixelRect all;
        for (const PixelRect& r : rects) all = all.united(r);
        return {all};
    }
    const auto waste = [](const PixelRect& p, const PixelRect& q) {
        return p.united(q).area() - p.area() - q.area() + p.intersected(q).area();
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                // Overlapping, or so close that one rectangle costs less than two.
                if (rects[i].intersects(rects[j]) || waste(rects[i], rects[j]) < 4096) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
    }
    while (rects.size() > MAX_DAMAGE_RECTS) {
        size_t bestI = 0, bestJ = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (const long long w = waste(rects[i], rects[j]); best < 0 || w < best) best = w, bestI = i, bestJ = j;
        rects[bestI] = rects[bestI].united(rects[bestJ]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    return rects;
}

}  // namespace

void Renderer::draw(cairo_t* cr, const DisplayObject& root) {
    TreePainter painter(currentMatrix(cr), deviceClip(cr));
    cairo_save(cr);
    painter.drawOwn(cr, root);
    cairo_restore(cr);
}

FramePlan Renderer::plan(const DisplayObject& root, const Matrix& rootToDevice, const PixelRect& view, DrawnPicture& last) {
    FramePlan plan;
    plan.id = ++lastPlanId;
    plan.view = view;
    TreePainter painter(rootToDevice, view, plan.id);
    std::vector<DrawnPicture::Piece> pieces;
    painter.surveyOwn(root, rootToDevice, 0, pieces);
    if (last.valid_) {
        plan.damage = damageRects(changedPixels(last.pieces_, pieces), view);
        long long area = 0;
        for (const PixelRect& r : plan.damage) area += r.area();
        plan.whole = area > WHOLE_SHARE * static_cast<double>(view.area());
        if (plan.whole) plan.damage.clear();
    }
    plan.opaqueBase = painter.opaqueBase();
    last.pieces_ = std::move(pieces);
    last.valid_ = true;
    CacheBudget::instance().trim(painter.pass());
    return plan;
}

void Renderer::draw(cairo_t* cr, const DisplayObject& root, const FramePlan& plan) {
    TreePainter painter(currentMatrix(cr), plan.view, plan.id);
    cairo_save(cr);
    painter.drawOwn(cr, root);
    cairo_restore(cr);
}

bool Renderer::drawAhead(const DisplayObject& object, const Matrix& parentToDevice, const Matrix& rootToDevice,
                         const PixelRect& view, std::chrono::steady_clock::time_point deadline) {
    TreePainter painter(rootToDevice, view);
    return painter.drawAhead(object, parentToDevice, deadline);
}

std::shared_ptr<BitmapData> Renderer::snapshot(const DisplayObject& root, int width, int height,
                                               const Matrix& transform, uint32_t background) {
    auto image = std::make_shared<BitmapData>(width, height);
    cairo_t* cr = cairo_create(image->surface());
    if (background != 0) {
        cairo_set_source_rgba(cr, ((background >> 16) & 0xFF) / 255.0, ((background >> 8) & 0xFF) / 255.0,
                              (background & 0xFF) / 255.0, (background >> 24) / 255.0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    if (isDrawable(transform)) {
        const cairo_matrix_t m = toCairo(transform);
        cairo_set_matrix(cr, &m);
        draw(cr, root);
    }
    cairo_destroy(cr);
    cairo_surface_flush(image->surface());
    return image;
}

}  // namespace rt
