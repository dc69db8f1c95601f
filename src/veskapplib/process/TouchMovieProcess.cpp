#include "veskapplib/process/TouchMovieProcess.h"

#include <cmath>
#include <numbers>

#include "runtime/display/InputEvents.h"

namespace vesk {

namespace {

// Shorter movements leave the direction undecided; slower releases leave no speed.
constexpr double DECIDE_DISTANCE = 10;

}  // namespace

TouchMovieProcess::TouchMovieProcess(rt::DisplayObject* target, bool dirX, bool dirY, std::string id)
    : MovieProcess(std::move(id)) {
    setUp(target, dirX, dirY);
}

TouchMovieProcess::TouchMovieProcess(const std::string& symbol, rt::DisplayObject* target, bool dirX, bool dirY,
                                     std::string id)
    : MovieProcess(symbol, std::move(id)) {
    setUp(target, dirX, dirY);
}

// Called from the constructors, so only this class's part of touchDataClear runs here;
// subclasses start from their own reset in their constructors.
void TouchMovieProcess::setUp(rt::DisplayObject* target, bool dirX, bool dirY) {
    touchDataClear();
    setValidDir(dirX, dirY);
    setEventListener(target);
}

int TouchMovieProcess::classify(double dx, double dy) {
    if (std::sqrt(dx * dx + dy * dy) < DECIDE_DISTANCE) return -1;
    return classifyAngle(std::atan2(dx, dy) * 180 / std::numbers::pi);
}

int TouchMovieProcess::classifyAngle(double theta) {
    const double from = 90 - DIR_ANGLE, to = 90 + DIR_ANGLE;
    const bool horizontal = (from < theta && theta <= to) || (-to < theta && theta <= -from);
    return horizontal ? DIR_X : DIR_Y;
}

void TouchMovieProcess::setValidDir(bool dirX, bool dirY) {
    dirXValid_ = dirX;
    dirYValid_ = dirY;
}

void TouchMovieProcess::setEventListener(rt::DisplayObject* target) {
    if (!target) return;
    auto& record = eventListenerManager();
    record.addToListTheEventListener(target, rt::PointerEvent::PRESS, pressListener_);
    record.addToListTheEventListener(target, rt::PointerEvent::MOVE, moveListener_);
    record.addToListTheEventListener(target, rt::PointerEvent::RELEASE, releaseListener_);
    record.addToListTheEventListener(target, rt::PointerEvent::ROLL_OUT, releaseListener_);
}

void TouchMovieProcess::touchDataClear() {
    mouseDowningFlag_ = draggingFlag_ = mouseDown_ = mouseUp_ = false;
    mouseDownX_ = mouseDownY_ = mouse2X_ = mouse2Y_ = 0;
    currentSpeedX_ = currentSpeedY_ = 0;
    mousePrevX_ = mousePrevY_ = 0;
    direction_ = -1;
    moveXList_ = {};
    moveYList_ = {};
    dragMoveX_ = dragMoveY_ = 0;
    dragCounter_ = 0;
}

void TouchMovieProcess::trackPointer(rt::Event& e) {
    const auto& p = e.as<rt::PointerEvent>();
    mouse2X_ = p.stageX();
    mouse2Y_ = p.stageY();
}

// A press during a press in progress (a second finger) re-anchors the gesture without leaving
// the pressed or dragging state.
void TouchMovieProcess::onPress(rt::Event& e) {
    trackPointer(e);
    mouseDown_ = true;
    mouseDownX_ = mousePrevX_ = mouse2X_;
    mouseDownY_ = mousePrevY_ = mouse2Y_;
    direction_ = -1;
    dragCounter_ = 0;
    moveXList_.push_back(mouse2X_);
    moveYList_.push_back(mouse2Y_);
}

void TouchMovieProcess::onMove(rt::Event& e) { trackPointer(e); }

// Release and roll-out alike: leaving the target ends a press where it left.
void TouchMovieProcess::onRelease(rt::Event& e) {
    trackPointer(e);
    mouseUp_ = true;
}

void TouchMovieProcess::maskAcross(int dir, double& x, double& y) const {
    if (dir == DIR_X && !dirYValid_)
        y = 0;
    else if (dir == DIR_Y && !dirXValid_)
        x = 0;
}

// Pointer events between two updates merge: only the last position counts.
void TouchMovieProcess::onUpdate(int deltaMilliseconds) {
    MovieProcess::onUpdate(deltaMilliseconds);
    if (!mouseDowningFlag_ && mouseDown_) startMouseDown();
    if (mouseDowningFlag_) {
        moveXList_.push_back(mouse2X_);
        moveYList_.push_back(mouse2Y_);
        dragMoveX_ = mouse2X_ - mousePrevX_;
        dragMoveY_ = mouse2Y_ - mousePrevY_;
        mousePrevX_ = mouse2X_;
        mousePrevY_ = mouse2Y_;
        if (direction_ == -1 && ++dragCounter_ >= 2) {
            // The deciding update hands over the whole offset, so the content catches up with
            // the finger at once.
            dragMoveX_ = mouse2X_ - mouseDownX_;
            dragMoveY_ = mouse2Y_ - mouseDownY_;
            direction_ = classify(dragMoveX_, dragMoveY_);
        }
        if (direction_ == -1)
            dragMoveX_ = dragMoveY_ = 0;
        else
            maskAcross(direction_, dragMoveX_, dragMoveY_);
        if ((dragMoveX_ != 0 || dragMoveY_ != 0) && !draggingFlag_) myStartDrag();
        if (mouseUp_) endMouseDown();
        if (draggingFlag_) {
            if (mouseUp_)
                myStopDrag();
            else
                dragging();
        }
    }
    mouseDown_ = mouseUp_ = false;
}

void TouchMovieProcess::startMouseDown() {
    currentSpeedX_ = currentSpeedY_ = 0;
    mouseDowningFlag_ = true;
}

void TouchMovieProcess::myStartDrag() { draggingFlag_ = true; }

void TouchMovieProcess::dragging() {}

void TouchMovieProcess::endMouseDown() { mouseDowningFlag_ = false; }

void TouchMovieProcess::myStopDrag() {
    draggingFlag_ = mouseDowningFlag_ = false;
    direction_ = -1;
    computeReleaseSpeed();
    moveXList_ = {};
    moveYList_ = {};
}

// The mean of the last three sample intervals (fewer for a very short drag). Samples of earlier
// taps are still in the lists and may count: only a drag's release empties them.
void TouchMovieProcess::computeReleaseSpeed() {
    const size_t n = moveXList_.size();
    if (n < 2) return;
    const size_t k = n >= 4 ? 3 : n - 1;
    double vx = (moveXList_[n - 1] - moveXList_[n - 1 - k]) / static_cast<double>(k);
    double vy = (moveYList_[n - 1] - moveYList_[n - 1 - k]) / static_cast<double>(k);
    const int dir = classify(vx, vy);
    if (dir == -1)
        vx = vy = 0;
    else
        maskAcross(dir, vx, vy);
    currentSpeedX_ = vx;
    currentSpeedY_ = vy;
}

}  // namespace vesk
