#pragma once

#include <memory>

#include "runtime/assets/ArtDeclaration.h"

namespace rt {
class Clip;
class Container;
class DisplayObject;
}  // namespace rt

namespace wq {

// The vertical motion of a tall layer seen through a window `boxHeight` high: dragged one to
// one with the finger, coasting on the release speed, springing back when past either end,
// with a bar that shows where the window lies. Every quantity is per update; the layer's y is
// the scroll offset (0 shows its top, negative values further down). H, the layer's height,
// is measured afresh on every update.
//
// The window's clipping is the artwork's: only the layer's y and the bar change here.
class ListScroll {
public:
    // Share of the remaining distance covered per update when springing back.
    static constexpr double EASING_POEWR = 0.3;
    // Stage units per update by which the inertia speed falls each update...
    static constexpr double VY_POWER = 1;
    // ...and the extra fall while the layer is past either end.
    static constexpr double VY_BRAKE = 10;
    // A spring step smaller than this lands the layer exactly on its target.
    static constexpr double LANDING_STEP = 0.1;

    static constexpr const char* MOVABLE_LAYER = "movableLayer";
    static constexpr const char* SCROLL_BAR = "scrollBar";
    static const rt::ArtPart<rt::Container>& layerPart();
    static const rt::ArtPart<rt::Clip>& barPart();

    // Takes the layer and the bar (which may be absent) from `container`'s artwork; a container
    // built without artwork gets an empty layer of its own and no bar. Throws
    // std::invalid_argument when the artwork has no layer. Starts at rest at the top.
    ListScroll(rt::Clip& container, double boxHeight);

    // Measures the filled layer: sizes and shows or hides the bar, and decides whether the
    // layer can scroll at all (it is at least as tall as the window).
    void setScrollBar();
    // At rest at the top again, counting as short until setScrollBar; input to the entries on.
    void reset();

    // A press stops the list at once.
    void stop() { vy_ = 0; }
    // Off from the start of a drag until its press ends, so the release that ends a drag
    // clicks no entry.
    void setEntriesTakeInput(bool v);
    // Moves the layer by the finger's movement, also past either end.
    void drag(double dy);
    // The release speed of a drag becomes the inertia.
    void fling(double speedY) { vy_ = speedY; }
    // One update: inertia and spring-back unless a drag is in progress, then the bar.
    void update(bool dragging);

    rt::Container& movableLayer() const { return *movableLayer_; }
    // Null when the artwork has no bar.
    rt::DisplayObject* scrollBar() const { return scrollBar_.get(); }
    double boxHeight() const { return boxHeight_; }
    void setBoxHeight(double h) { boxHeight_ = h; }
    double vy() const { return vy_; }
    double easingY() const { return easingY_; }
    bool scrollOver() const { return scrollOver_; }

private:
    double layerHeight() const;
    void coast(double y, double height);
    void springBack(double y, double height);
    void placeBar(double height);

    std::shared_ptr<rt::Container> movableLayer_;
    std::shared_ptr<rt::DisplayObject> scrollBar_;
    double boxHeight_ = 0;
    double vy_ = 0;
    double easingY_ = 0;
    bool scrollOver_ = false;
};

}  // namespace wq
