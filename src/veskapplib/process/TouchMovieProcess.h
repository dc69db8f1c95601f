#pragma once

#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "vesktoolbox/process/MovieProcess.h"

namespace vesk {

// Turns the pointer's press, move, release and roll-out on a target into a gesture evaluated
// once per update: a tap, or a drag along a decided axis with a release speed. Subclasses act
// through the five hooks; each override calls the base version first. Everything counts in
// update frames and stage units; the update's time argument is ignored.
//
// The pointer listeners live in the process's listener record, so they are on the target only
// while the process is attached and not paused. Handlers only store a position and a flag.
class TouchMovieProcess : public MovieProcess {
public:
    static constexpr int DIR_X = 0;
    static constexpr int DIR_Y = 1;
    // Half-width, in degrees, of the cone around the horizontal that counts as DIR_X.
    static constexpr double DIR_ANGLE = 40;

    // Listens on `target` (not owned; null: nowhere) with the given axes enabled.
    explicit TouchMovieProcess(rt::DisplayObject* target, bool dirX = true, bool dirY = true, std::string id = "");
    // The same, built from a clip symbol of the asset library.
    TouchMovieProcess(const std::string& symbol, rt::DisplayObject* target, bool dirX, bool dirY, std::string id);

    // DIR_X, DIR_Y, or -1 for a vector shorter than 10 units.
    static int classify(double dx, double dy);
    // The axis of a vector at `thetaDegrees` from the downward vertical towards +x (-180..180):
    // DIR_X within DIR_ANGLE of the horizontal, DIR_Y otherwise, so an exact diagonal is vertical.
    static int classifyAngle(double thetaDegrees);

    // Cancels any gesture; the enabled axes stay. Subclasses extend it with their own reset.
    virtual void touchDataClear();

    void onUpdate(int deltaMilliseconds) override;

protected:
    // The first update after a press, when no press is in progress.
    virtual void startMouseDown();
    // The update on which the press becomes a drag.
    virtual void myStartDrag();
    // Every update of the drag but the one that handles its release, the deciding update
    // included (it carries the whole offset since the press); the movement is dragMoveX/Y.
    virtual void dragging();
    // The update that handles the release of a press in progress, drag or not.
    virtual void endMouseDown();
    // The update that handles the release of a drag, after endMouseDown: the release speed.
    virtual void myStopDrag();

    bool getDragging() const { return draggingFlag_; }
    // Release speed of the last drag, stage units per update.
    double currentSpeedX() const { return currentSpeedX_; }
    double currentSpeedY() const { return currentSpeedY_; }
    // The movement to apply on this update.
    double dragMoveX() const { return dragMoveX_; }
    double dragMoveY() const { return dragMoveY_; }

    void setValidDir(bool dirX = true, bool dirY = true);
    // Records the four pointer listeners for `target`; they go on with the next attach or resume.
    void setEventListener(rt::DisplayObject* target);

private:
    void setUp(rt::DisplayObject* target, bool dirX, bool dirY);
    void onPress(rt::Event& e);
    void onMove(rt::Event& e);
    void onRelease(rt::Event& e);
    void trackPointer(rt::Event& e);
    // Zeroes the component across the decided axis when that axis is disabled.
    void maskAcross(int dir, double& x, double& y) const;
    void computeReleaseSpeed();

    bool mouseDowningFlag_ = false;
    bool draggingFlag_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    double mouseDownX_ = 0, mouseDownY_ = 0;
    double mouse2X_ = 0, mouse2Y_ = 0;
    double currentSpeedX_ = 0, currentSpeedY_ = 0;
    double mousePrevX_ = 0, mousePrevY_ = 0;
    int direction_ = -1;
    std::vector<double> moveXList_, moveYList_;
    double dragMoveX_ = 0, dragMoveY_ = 0;
    int dragCounter_ = 0;
    bool dirXValid_ = true;
    bool dirYValid_ = true;

    rt::Listener pressListener_{[this](rt::Event& e) { onPress(e); }};
    rt::Listener moveListener_{[this](rt::Event& e) { onMove(e); }};
    rt::Listener releaseListener_{[this](rt::Event& e) { onRelease(e); }};
};

}  // namespace vesk
