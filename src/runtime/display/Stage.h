#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/InputEvents.h"

namespace rt {

// The root of the display tree: its size, its frame rate, and where platform input enters.
class Stage : public Container {
public:
    Stage(double width, double height, double frameRate);

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    double frameRate() const { return frameRate_; }
    // The platform paces its frames by this (0.01 while in the background).
    void setFrameRate(double fps) { frameRate_ = fps; }

    // Pointer input in stage coordinates. A release after a press on the same target also
    // sends a click; moving off an object sends it a roll-out.
    void pointerPress(Point p);
    void pointerMove(Point p);
    void pointerRelease(Point p);
    // Returns whether a listener asked to suppress the platform's default handling.
    bool keyDown(int keyCode);
    bool keyUp(int keyCode);
    // Application-level notifications, sent on the stage.
    void activate();
    void deactivate();

    // The front-most object that takes the pointer at the point, or the stage when none does.
    // With `lookPast`, that object and everything in it count as absent: what lies beneath it.
    DisplayObject* hitTarget(Point p, const DisplayObject* lookPast = nullptr);

    // One frame's broadcast parts: the enter-frame event to every object in the tree that
    // listens, then every timeline one frame on. Both walk a snapshot of the tree taken first,
    // skipping objects that have left it meanwhile.
    void broadcastEnterFrame();
    void advanceTimelines();

private:
    void dispatchPointer(const char* type, Point p, DisplayObject* target);
    void updateRollOut(DisplayObject* target, Point p);
    bool dispatchKey(const char* type, int keyCode);
    std::vector<std::shared_ptr<DisplayObject>> snapshot();

    double width_;
    double height_;
    double frameRate_;
    std::weak_ptr<DisplayObject> pressTarget_;
    std::vector<std::weak_ptr<DisplayObject>> overChain_;
};

}  // namespace rt
