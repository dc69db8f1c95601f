/*
 * Stores an object's placement and look, answers geometry questions, routes events through the
 * tree and counts revisions for caches. Setters that change the look return early on an equal
 * value; otherwise they call contentChanged, which counts from the object itself upwards, or
 * placementChanged, which starts at the parent. Geometry and events both follow the parent_ chain
 * to the top of the tree.
 */
#include "runtime/display/DisplayObject.h"

#include <atomic>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {
// A one-shot slot per thread: the next DisplayObject constructor empties it, so objects built
// inside a derived constructor do not inherit the placement.
thread_local std::optional<DisplayObject::Placement> pendingPlacement;
std::atomic<uint64_t> lastSerial{0};
}

void DisplayObject::placeNextConstructed(std::optional<Placement> placement) { pendingPlacement = placement; }

std::optional<DisplayObject::Placement> DisplayObject::takePendingPlacement() {
    auto p = pendingPlacement;
    pendingPlacement.reset();
    return p;
}

DisplayObject::DisplayObject() : serial_(++lastSerial) {
    // The fields are written directly, since an object without a parent has no ancestor revisions
    // to raise.
    if (auto p = takePendingPlacement()) {
        x_ = p->x;
        y_ = p->y;
        scaleX_ = p->scaleX;
        scaleY_ = p->scaleY;
        rotation_ = p->rotation;
        alpha_ = p->alpha;
        visible_ = p->visible;
    }
}

DisplayObject::~DisplayObject() {
    // mask_ is still alive here because members are destroyed after the destructor body. The count
    // must drop, or the mask would stay undrawn for good.
    if (mask_) --mask_->maskOwners_;
}

void DisplayObject::setX(double v) {
    if (x_ == v) return;
    x_ = v;
    placementChanged();
}

void DisplayObject::setY(double v) {
    if (y_ == v) return;
    y_ = v;
    placementChanged();
}

void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void DisplayObject::setScaleX(double v) {
    if (scaleX_ == v) return;
    scaleX_ = v;
    placementChanged();
}

void DisplayObject::setScaleY(double v) {
    if (scaleY_ == v) return;
    scaleY_ = v;
    placementChanged();
}

void DisplayObject::setScale(double v) {
    setScaleX(v);
    setScaleY(v);
}

void DisplayObject::setRotation(double degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    placementChanged();
}

void DisplayObject::setAlpha(double v) {
    if (alpha_ == v) return;
    alpha_ = v;
    // The new alpha is already stored, so after setAlpha(0) the object counts as hidden. Without
    // true the parent's revision would not move and its cache would keep the old picture.
    placementChanged(true);
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    placementChanged(true);
}

void DisplayObject::setColorTransform(const ColorTransform& t) {
    if (colorTransform_ == t) return;
    colorTransform_ = t;
    contentChanged();
}

void DisplayObject::setFilters(std::vector<BlurFilter> filters) {
    if (filters_ == filters) return;
    filters_ = std::move(filters);
    contentChanged();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask_ == mask) return;
    if (mask_) {
        // maskOwners_ is a count because several objects may share one mask. Losing or gaining an
        // owner can change whether the mask itself is drawn, so its ancestors are told too. The
        // old mask is handled before the assignment below, which may release it.
        --mask_->maskOwners_;
        mask_->placementChanged(true);
    }
    mask_ = std::move(mask);
    if (mask_) {
        ++mask_->maskOwners_;
        mask_->placementChanged(true);
    }
    contentChanged();
}

void DisplayObject::setCacheAsBitmap(bool v) {
    if (cacheAsBitmap_ == v) return;
    cacheAsBitmap_ = v;
    contentChanged();
}

Stage* DisplayObject::stage() const {
    // The cast gives null when the top of the tree is not a Stage, which is how detached objects
    // are recognised.
    return const_cast<Stage*>(dynamic_cast<const Stage*>(&root()));
}

const DisplayObject& DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

double DisplayObject::width() const { return getBounds(parent_).width; }
double DisplayObject::height() const { return getBounds(parent_).height; }

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Each parent's matrix goes on the left because it applies after those below it.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }

Point DisplayObject::globalToLocal(Point global) const { return concatenatedMatrix().inverted().apply(global); }

namespace {

// Bounds of `o` and its visible, drawn descendants, through `m` (o's local space to the target).
Rect boundsThrough(const DisplayObject& o, const Matrix& m) {
    Rect r;
    const Rect own = o.contentBounds();
    if (!own.isEmpty()) r = m.apply(own);
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        for (const auto& child : c->children()) {
            // Only children are tested for visibility, so a hidden object asked directly still
            // reports its bounds.
            if (!child->visible() || child->isMask()) continue;
            r = r.united(boundsThrough(*child, m * child->matrix()));
        }
    }
    return r;
}

// Whether the painted geometry of `o` or of its visible descendants covers `p` (o's local space).
bool hitsGeometry(const DisplayObject& o, Point p) {
    if (o.hitsContent(p)) return true;
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        for (const auto& child : c->children()) {
            if (!child->visible() || child->isMask()) continue;
            // The point is carried down into the child's space instead of the geometry being
            // carried up.
            if (hitsGeometry(*child, child->matrix().inverted().apply(p))) return true;
        }
    }
    return false;
}

}  // namespace

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m = concatenatedMatrix();
    // Goes up to the top of the tree, then down into space. An unscaled object at x 10 in a parent
    // at x 100 is at 110 from the top and at 10 in the parent's space. Both must share a tree for
    // this to mean anything.
    if (space) m = space->concatenatedMatrix().inverted() * m;
    return boundsThrough(*this, m);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(nullptr).contains({x, y});
    return hitsGeometry(*this, globalToLocal({x, y}));
}

bool DisplayObject::dispatchEvent(Event& event) {
    // Keeps every object on the path alive while listeners may take it out of the tree.
    std::vector<std::shared_ptr<DisplayObject>> path;
    // path[0] is the target and the last entry is the top. An object not owned by a shared_ptr
    // gives a null entry, which the loops below skip.
    for (DisplayObject* o = this; o; o = o->parent_) path.push_back(o->weak_from_this().lock());
    event.target_ = this;
    // Clearing the flags lets an event object be dispatched again after an earlier stop.
    event.propagationStopped_ = event.immediateStopped_ = false;
    // The test reads i before the decrement, so a path of 3 visits 2 and then 1, leaving the
    // target for its own phase.
    for (size_t i = path.size(); i-- > 1 && !event.propagationStopped_;)
        if (path[i]) path[i]->invokeListeners(event, EventPhase::Capturing);
    if (!event.propagationStopped_) invokeListeners(event, EventPhase::AtTarget);
    if (event.bubbles())
        for (size_t i = 1; i < path.size() && !event.propagationStopped_; ++i)
            if (path[i]) path[i]->invokeListeners(event, EventPhase::Bubbling);
    event.phase_ = EventPhase::None;
    event.currentTarget_ = nullptr;
    return !event.propagationStopped_;
}

// A change inside an object that draws nothing (hidden or fully transparent, and no mask) does
// not reach the revisions above it: a looping clip under a hidden arrow would otherwise make a
// cached, blurred scene rasterise again every frame. Showing the object again changes its
// parent's revision, so nothing is missed.
bool DisplayObject::hidesItsChanges() const { return (!visible_ || alpha_ <= 0) && !isMask(); }

void DisplayObject::contentChanged() {
    for (DisplayObject* o = this; o; o = o->parent_) {
        // Counted before the test, so a hidden object's own revision still moves while those above
        // it stay put.
        ++o->revision_;
        if (o->hidesItsChanges()) return;
    }
}

void DisplayObject::placementChanged(bool showingChanged) {
    // Moving an undrawn object alters no picture, so nothing is counted.
    if (!showingChanged && hidesItsChanges()) return;
    // Starts at the parent: the object's own revision stays, and a bitmap of its content remains
    // valid while it moves.
    for (DisplayObject* o = parent_; o; o = o->parent_) {
        ++o->revision_;
        if (o->hidesItsChanges()) return;
    }
}

}  // namespace rt
