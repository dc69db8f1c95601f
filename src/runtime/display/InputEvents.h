#pragma once

#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"

namespace rt {

class DisplayObject;

// Pointer input in stage coordinates. Touch arrives as the same events.
class PointerEvent : public Event {
public:
    static constexpr const char* PRESS = "pointerPress";
    static constexpr const char* MOVE = "pointerMove";
    static constexpr const char* RELEASE = "pointerRelease";
    // The pointer left the object and all its descendants (does not bubble).
    static constexpr const char* ROLL_OUT = "rollOut";
    // A press and a release on the same object.
    static constexpr const char* CLICK = "click";

    PointerEvent(std::string type, Point stagePoint, bool bubbles = true)
        : Event(std::move(type), bubbles), stagePoint_(stagePoint) {}

    double stageX() const { return stagePoint_.x; }
    double stageY() const { return stagePoint_.y; }
    // The point in the coordinates of the object now hearing the event.
    Point localPoint() const;

private:
    Point stagePoint_;
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    // The device's back key: Escape on a desktop, the back key on Android.
    static constexpr int BACK = 0x01000016;

    KeyboardEvent(std::string type, int keyCode) : Event(std::move(type), true), keyCode_(keyCode) {}
    int keyCode() const { return keyCode_; }
    // Asks the platform not to act on the key itself (on Android: not to leave the app).
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    int keyCode_;
    bool defaultPrevented_ = false;
};

}  // namespace rt
