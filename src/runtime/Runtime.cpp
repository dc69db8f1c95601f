#include "runtime/Runtime.h"

#include <chrono>
#include <stdexcept>

#include "runtime/platform/Platform.h"
#include "runtime/run/StartupSteps.h"
#include "runtime/time/Clock.h"

namespace rt {

namespace {
Runtime* currentRuntime = nullptr;
// Fonts are warmed only in the first part of a frame, as art is drawn ahead.
constexpr std::chrono::microseconds FONT_WARMUP_WITHIN{6000};

double msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
}  // namespace

Runtime::Runtime(Platform& platform, double stageWidth, double stageHeight, double frameRate)
    : platform_(platform),
      stage_(std::make_shared<Stage>(stageWidth, stageHeight, frameRate)),
      timers_(platform.clock()),
      tweens_(platform.clock()),
      audio_(platform.clock()),
      previous_(currentRuntime) {
    currentRuntime = this;
}

// The display tree goes while this runtime is still current: what leaves it (a scene ending,
// a listener on the stage let go) may still reach the stage, the clock and the timers.
Runtime::~Runtime() {
    stage().removeChildren();
    currentRuntime = previous_;
}

Runtime& Runtime::current() {
    if (!currentRuntime) throw std::logic_error("no runtime is running");
    return *currentRuntime;
}

bool Runtime::exists() { return currentRuntime != nullptr; }

Clock& Runtime::clock() { return platform_.clock(); }

Library& Runtime::library() {
    if (!library_) throw std::logic_error("no asset library was loaded");
    return *library_;
}

void Runtime::setLibrary(std::shared_ptr<Library> library) {
    library_ = std::move(library);
    if (library_) fonts_.add(*library_);
}

void Runtime::deliver(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::PointerPress || e.kind == InputEvent::Kind::PointerMove ||
        e.kind == InputEvent::Kind::PointerRelease)
        cursor_.pointerAt(e.point);
    switch (e.kind) {
        case InputEvent::Kind::PointerPress: stage_->pointerPress(e.point); break;
        case InputEvent::Kind::PointerMove: stage_->pointerMove(e.point); break;
        case InputEvent::Kind::PointerRelease: stage_->pointerRelease(e.point); break;
        case InputEvent::Kind::KeyDown: stage_->keyDown(e.keyCode); break;
        case InputEvent::Kind::KeyUp: stage_->keyUp(e.keyCode); break;
        case InputEvent::Kind::Activate: stage_->activate(); break;
        case InputEvent::Kind::Deactivate: stage_->deactivate(); break;
        case InputEvent::Kind::Quit: quit_ = true; break;
    }
}

void Runtime::runFrame() {
    const auto started = std::chrono::steady_clock::now();
    ++frames_;
    const double now = clock().nowMs();
    for (const InputEvent& e : platform_.takeInput()) deliver(e);
    audio_.update();
    timers_.fireDue(now);
    tweens_.update(now);
    stage_->broadcastEnterFrame();
    stage_->advanceTimelines();
    platform_.setCursor(cursor_.update(*stage_));
    const auto updated = std::chrono::steady_clock::now();
    const bool present = stage_->revision() != presentedRevision_;
    Redrawn redrawn{Redrawn::Extent::Nothing, {}};
    if (present) {
        presentedRevision_ = stage_->revision();
        redrawn = platform_.present(*stage_);
        StartupSteps::firstPresented();
    }
    const auto drawn = std::chrono::steady_clock::now();
    const double drawMs = present ? msBetween(updated, drawn) : 0;
    fonts_.work(started + FONT_WARMUP_WITHIN);
    // Fonts warmed count as the frame's update: they are the frame's work, not its drawing.
    const double updateMs = msBetween(started, updated) + msBetween(drawn, std::chrono::steady_clock::now());
    lastCost_ = {frames_, updateMs, drawMs, present, std::move(redrawn)};
}

}  // namespace rt
