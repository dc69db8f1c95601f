/*
 * Moves a tall layer behind a fixed window and keeps a bar in step with it. The owner fills the
 * layer, then calls setScrollBar, which measures it and settles whether it can scroll. From then
 * on drag shifts the layer directly, while fling only leaves a speed that later updates use up.
 * Each update works out inertia and spring-back from one starting position, adds both to the
 * layer's y, and places the bar last.
 */
#include "wq/scroll/ListScroll.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "runtime/display/Clip.h"

namespace wq {

namespace {

std::shared_ptr<rt::Container> layerOf(rt::Clip& container) {
    // An empty symbol name marks a container built without artwork, so the layer is made here;
    // with artwork, a missing layer is an error.
    if (container.symbolName().empty()) {
        auto layer = std::make_shared<rt::Container>();
        layer->setName(ListScroll::MOVABLE_LAYER);
        container.addChild(layer);
        return layer;
    }
    auto layer = container.child(ListScroll::layerPart());
    if (!layer)
        throw std::invalid_argument("list scroll: symbol '" + container.symbolName() + "' has no layer '" +
                                    ListScroll::MOVABLE_LAYER + "'");
    return layer;
}

// Scales `o` vertically so that it is `height` high in its parent.
void setHeight(rt::DisplayObject& o, double height) {
    // Measured in the object's own coordinates, so its present scale does not count and repeated
    // calls do not compound. An object without height keeps its scale, which avoids a division by
    // zero.
    const double own = o.getBounds(&o).height;
    if (own > 0) o.setScaleY(height / own);
}

}  // namespace

const rt::ArtPart<rt::Container>& ListScroll::layerPart() {
    static const rt::ArtPart<rt::Container> part{MOVABLE_LAYER};
    return part;
}

const rt::ArtPart<rt::Clip>& ListScroll::barPart() {
    static const rt::ArtPart<rt::Clip> part{SCROLL_BAR};
    return part;
}

ListScroll::ListScroll(rt::Clip& container, double boxHeight)
    : movableLayer_(layerOf(container)), scrollBar_(container.child(barPart())), boxHeight_(boxHeight) {
    reset();
}

double ListScroll::layerHeight() const { return movableLayer_->height(); }

void ListScroll::setScrollBar() {
    const double height = layerHeight();
    if (height <= 0) {
        if (scrollBar_) setHeight(*scrollBar_, 0);
        return;
    }
    if (scrollBar_) {
        // The bar is to the window as the window is to the layer: a 600 window over a 1200 layer
        // gives a bar of 300. A layer shorter than the window would need a bar longer than the
        // window, so it is capped and hidden.
        const double bar = boxHeight_ * boxHeight_ / height;
        setHeight(*scrollBar_, std::min(bar, boxHeight_));
        scrollBar_->setVisible(bar <= boxHeight_);
    }
    scrollOver_ = height >= boxHeight_;
}

void ListScroll::reset() {
    vy_ = 0;
    easingY_ = 0;
    scrollOver_ = false;
    movableLayer_->setY(0);
    if (scrollBar_) scrollBar_->setY(0);
    setEntriesTakeInput(true);
}

void ListScroll::setEntriesTakeInput(bool v) {
    movableLayer_->setMouseEnabled(v);
    movableLayer_->setMouseChildren(v);
}

void ListScroll::drag(double dy) { movableLayer_->setY(movableLayer_->y() + dy); }

void ListScroll::update(bool dragging) {
    const double height = layerHeight();
    if (height <= 0) return;
    if (!dragging) {
        // Both tests of being past an end look at where the layer was before this update.
        const double y = movableLayer_->y();
        // For a 600 window, a 1200 layer at y -700 and speed -15: coast brakes by 11 to -4,
        // springBack aims at -600 and gives 30, so the layer lands at -674.
        coast(y, height);
        springBack(y, height);
        movableLayer_->setY(y + vy_ + easingY_);
    }
    placeBar(height);
}

// The speed falls linearly, and much faster past an end, without changing its sign.
void ListScroll::coast(double y, double height) {
    const bool pastAnEnd = y > 0 || y + height < boxHeight_;
    const double fall = VY_POWER + (pastAnEnd ? VY_BRAKE : 0);
    if (vy_ > 0)
        vy_ = std::max(vy_ - fall, 0.0);
    else if (vy_ < 0)
        vy_ = std::min(vy_ + fall, 0.0);
}

void ListScroll::springBack(double y, double height) {
    double target;
    if (!scrollOver_ || y > 0)
        target = 0;
    else if (y + height < boxHeight_)
        target = boxHeight_ - height;
    else {
        easingY_ = 0;
        return;
    }
    easingY_ = (target - y) * EASING_POEWR;
    if (std::abs(easingY_) < LANDING_STEP) easingY_ = target - y;
}

// The offset is scaled by window over layer: at y -600 of a 1200 layer in a 600 window, the bar
// sits at 300 and its 300 length ends at the window's bottom.
void ListScroll::placeBar(double height) {
    if (scrollBar_) scrollBar_->setY(-movableLayer_->y() * boxHeight_ / height);
}

}  // namespace wq
