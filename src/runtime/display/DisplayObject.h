#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"

namespace rt {

class Container;
class Stage;

// What the renderer keeps on an object between frames (cached bitmaps); opaque here.
struct RenderCache {
    virtual ~RenderCache() = default;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    // Where a timeline places an object: applied before any constructor of the object's own
    // class runs, so a class can read its layout position in its constructor.
    struct Placement {
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        bool visible = true;
    };
    // The next display object constructed on this thread starts with this placement.
    static void placeNextConstructed(std::optional<Placement> placement);
    static std::optional<Placement> takePendingPlacement();

    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The asset-library symbol this object was made from, or empty.
    const std::string& symbolName() const { return symbolName_; }
    void setSymbolName(std::string symbol) { symbolName_ = std::move(symbol); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    // Whether the object itself can be the target of pointer events.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Whether a pointer over the object or anything in it shows the hand: it is tappable.
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& t);
    const std::vector<BlurFilter>& filters() const { return filters_; }
    void setFilters(std::vector<BlurFilter> filters);
    // The mask's painted area (in its own place in the tree, visible or not) clips this object
    // for drawing and for pointer hits. The mask itself is then neither drawn nor hit.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return maskOwners_ > 0; }
    // Drawn once into a bitmap and re-blitted until the object or its contents change.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v);

    Container* parent() const { return parent_; }
    // The stage this object is displayed on, or null when it is not in a stage's tree.
    Stage* stage() const;
    // The top of this object's tree (the object itself when it has no parent).
    const DisplayObject& root() const;

    // Local coordinates to the parent's.
    Matrix matrix() const { return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_); }
    // Local coordinates to the coordinates of the top of the tree (the stage when on one).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // Bounds of the object and its visible descendants in the coordinates of `space`
    // (null: the top of the tree).
    Rect getBounds(const DisplayObject* space) const;
    // Size of the bounds in the parent's coordinates.
    double width() const;
    double height() const;
    // Bounding-box overlap, compared in the coordinates of the top of the tree.
    bool hitTestObject(const DisplayObject& other) const;
    // Point in top-of-tree coordinates. shapeFlag false: against the bounding box; true:
    // against the painted geometry (a fill at alpha 0 counts).
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;

    // Whether the object can be the target of pointer events (shapes and bitmaps cannot: a
    // hit on them goes to their container).
    virtual bool isInteractive() const { return false; }

    // Content of the object itself, without children, in local coordinates.
    virtual Rect contentBounds() const { return {}; }
    // Geometric hit on the object's own content at a local point.
    virtual bool hitsContent(Point) const { return false; }
    // Paints the object's own content in local coordinates (transform and alpha are the
    // renderer's). Context state may be changed freely: the caller saves and restores.
    virtual void drawContent(cairo_t*) const {}
    // Paints the content faded by `alpha` in one pass, where nothing of it overlaps itself (so
    // fading it as a whole and fading each paint agree); false, painting nothing, elsewhere.
    // Spares a full-screen fade its offscreen group.
    virtual bool drawContentFaded(cairo_t*, double /*alpha*/) const { return false; }
    // Whether the renderer should keep a bitmap of the content by itself (SVG art, text):
    // painting it again each frame is costly.
    virtual bool prefersContentCache() const { return false; }
    // Does now the slow part of the content's first paint that comes before painting (an SVG
    // document parsed), so it can be done in another frame than the painting; true when there
    // was any.
    virtual bool prepareContent() const { return false; }

    // Moves a timeline one frame on; the stage calls it on every object of its tree once per
    // frame, after the enter-frame notification.
    virtual void advanceTimeline() {}

    // Counts every change of the object's look or of its subtree, so caches and the
    // "anything changed" test can compare.
    uint64_t revision() const { return revision_; }
    // Unique among all objects of the run, never reused: an object made where a freed one lay
    // is still told apart from it.
    uint64_t serial() const { return serial_; }
    std::unique_ptr<RenderCache>& renderCache() const { return renderCache_; }

    // Dispatches through the display tree: capture from the top down to the parent, the target,
    // then bubbling up to the top when the event bubbles.
    bool dispatchEvent(Event& event) override;

protected:
    // The object's own look changed (content, colour, filters): its caches and every ancestor's.
    void contentChanged();
    // Only where it sits changed (transform, alpha, visibility): the ancestors' caches.
    // `showingChanged`: whether it is drawn at all changed (alpha, visibility, becoming a mask).
    void placementChanged(bool showingChanged = false);

private:
    bool hidesItsChanges() const;
    friend class Container;

    std::string name_;
    std::string symbolName_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool useHandCursor_ = false;
    bool cacheAsBitmap_ = false;
    ColorTransform colorTransform_;
    std::vector<BlurFilter> filters_;
    std::shared_ptr<DisplayObject> mask_;
    int maskOwners_ = 0;
    Container* parent_ = nullptr;
    uint64_t revision_ = 1;
    uint64_t serial_;
    mutable std::unique_ptr<RenderCache> renderCache_;
};

}  // namespace rt
