#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/InputEvents.h"
#include "runtime/display/DisplayObject.h"

namespace testsupport {

// A touch process that writes its hooks into a journal, with the movement or speed each one
// sees: "press", "startDrag(12,0)", "drag(5,0)", "end", "stop(10,0)".
template <class Base>
class GestureRecorder : public Base {
public:
    using Base::Base;

    std::vector<std::string> journal;
    double speedX() const { return this->currentSpeedX(); }
    double speedY() const { return this->currentSpeedY(); }

protected:
    void startMouseDown() override {
        Base::startMouseDown();
        journal.push_back("press");
    }
    void myStartDrag() override {
        Base::myStartDrag();
        journal.push_back("startDrag" + pair(this->dragMoveX(), this->dragMoveY()));
    }
    void dragging() override {
        Base::dragging();
        journal.push_back("drag" + pair(this->dragMoveX(), this->dragMoveY()));
    }
    void endMouseDown() override {
        Base::endMouseDown();
        journal.push_back("end");
    }
    void myStopDrag() override {
        Base::myStopDrag();
        journal.push_back("stop" + pair(this->currentSpeedX(), this->currentSpeedY()));
    }

private:
    static std::string pair(double x, double y) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%g,%g)", x, y);
        return buf;
    }
};

// Pointer events sent straight to a target, and updates run by hand on a manager.
class PointerDriver {
public:
    explicit PointerDriver(rt::DisplayObject& target) : target_(target) {}

    void press(double x, double y) { send(rt::PointerEvent::PRESS, x, y); }
    void move(double x, double y) { send(rt::PointerEvent::MOVE, x, y); }
    void release(double x, double y) { send(rt::PointerEvent::RELEASE, x, y); }
    void rollOut(double x, double y) { send(rt::PointerEvent::ROLL_OUT, x, y, false); }

private:
    void send(const char* type, double x, double y, bool bubbles = true) {
        rt::PointerEvent e(type, {x, y}, bubbles);
        target_.dispatchEvent(e);
    }
    rt::DisplayObject& target_;
};

}  // namespace testsupport
