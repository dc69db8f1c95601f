#pragma once

#include <utility>

#include "wq/scroll/ListScroll.h"

namespace rt {
class Container;
class DisplayObject;
}  // namespace rt

namespace wq {

// A vertical list on a touch gesture (vesk::TouchMovieProcess or one derived from it): the
// gesture's hooks drive a ListScroll. The gesture class decides only how the container is set
// up and where it listens; the scrolling is the same on every one.
template <class Gesture>
class ListScrollContainer : public Gesture {
public:
    rt::Container& movableLayer() const { return motion_.movableLayer(); }
    // Null when the artwork has no bar.
    rt::DisplayObject* scrollBar() const { return motion_.scrollBar(); }
    double boxHeight() const { return motion_.boxHeight(); }
    // Measures the layer once it is filled (ListScroll::setScrollBar).
    void setScrollBar() { motion_.setScrollBar(); }
    const ListScroll& motion() const { return motion_; }

    // Any gesture dropped, the list at rest at its top, counting as short until setScrollBar.
    void touchDataClear() override {
        Gesture::touchDataClear();
        motion_.reset();
    }

    // The gesture step, then the list's own.
    void onUpdate(int deltaMilliseconds) override {
        Gesture::onUpdate(deltaMilliseconds);
        motion_.update(this->getDragging());
    }

protected:
    // `gestureArgs` go to the gesture's constructor; the layer and the bar then come from the
    // artwork it was built from.
    template <class... GestureArgs>
    explicit ListScrollContainer(double boxHeight, GestureArgs&&... gestureArgs)
        : Gesture(std::forward<GestureArgs>(gestureArgs)...), motion_(*this, boxHeight) {}

    void setBoxHeight(double h) { motion_.setBoxHeight(h); }

    void startMouseDown() override {
        Gesture::startMouseDown();
        motion_.stop();
    }
    void myStartDrag() override {
        Gesture::myStartDrag();
        motion_.setEntriesTakeInput(false);
    }
    void dragging() override {
        Gesture::dragging();
        motion_.drag(this->dragMoveY());
    }
    void endMouseDown() override {
        Gesture::endMouseDown();
        motion_.setEntriesTakeInput(true);
    }
    void myStopDrag() override {
        Gesture::myStopDrag();
        motion_.fling(this->currentSpeedY());
    }

private:
    ListScroll motion_;
};

}  // namespace wq
