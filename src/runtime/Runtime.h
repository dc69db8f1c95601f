#pragma once

#include <memory>
#include <optional>

#include "runtime/audio/AudioEngine.h"
#include "runtime/display/FontWarmup.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/Platform.h"
#include "runtime/platform/PointerCursor.h"
#include "runtime/services/Services.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/TweenEngine.h"

namespace rt {

class Library;
class Platform;

// What one frame cost, on the steady clock: the frame's work before the picture, and presenting
// the picture (none when nothing changed since the last one).
struct FrameCost {
    long long frame = 0;
    // All but the drawing: input, timers, tweens, timelines, and fonts warmed after the draw.
    double updateMs = 0;
    double drawMs = 0;
    bool presented = false;
    // What the present changed on the screen.
    Redrawn redrawn{Redrawn::Extent::Nothing, {}};
};

// One running instance of the runtime: the stage, the time, the timers and the tweens, on
// one platform. The game's classes are made by symbol name with no context argument, so the
// runtime being run is reachable as Runtime::current() (set by the constructor).
class Runtime {
public:
    Runtime(Platform& platform, double stageWidth, double stageHeight, double frameRate);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Throws std::logic_error when no runtime exists.
    static Runtime& current();
    static bool exists();

    Platform& platform() { return platform_; }
    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    Clock& clock();
    TimerQueue& timers() { return timers_; }
    TweenEngine& tweens() { return tweens_; }
    // The null device until the system's has opened (audio().openSdlDevice()).
    AudioEngine& audio() { return audio_; }
    // Throws std::logic_error when no library was set.
    Library& library();
    // Its text fields' fonts are then warmed in the frames that have time to spare.
    void setLibrary(std::shared_ptr<Library> library);
    // The application descriptor; none until the program sets one.
    const std::optional<AppDescriptor>& appDescriptor() const { return descriptor_; }
    void setAppDescriptor(AppDescriptor d) { descriptor_ = std::move(d); }
    // Adverts, notifications, analytics and share: fakes until the program installs others.
    Services& services() { return services_; }

    // One frame, in this order:
    //  1. platform input (pointer, keys, activation) delivered to the display tree, then the
    //     end notices of sounds that ended (a device without output catches up with the clock
    //     first);
    //  2. due timers fire, in due-time order;
    //  3. the tween engine moves every tween to now;
    //  4. the enter-frame notification;
    //  5. timelines advance one frame and run their frame actions;
    //  6. the pointer's look is handed to the platform, and the stage is presented when
    //     anything changed;
    //  7. fonts are warmed while the frame is young.
    void runFrame();
    // Frames counted since start.
    long long frameCount() const { return frames_; }
    // The last frame's cost; all zero before the first.
    const FrameCost& lastFrameCost() const { return lastCost_; }
    // Set by a Quit input (closing the window) or by quit().
    bool quitRequested() const { return quit_; }
    void quit() { quit_ = true; }

private:
    void deliver(const struct InputEvent& e);

    Platform& platform_;
    std::shared_ptr<Stage> stage_;
    TimerQueue timers_;
    TweenEngine tweens_;
    AudioEngine audio_;
    std::shared_ptr<Library> library_;
    FontWarmup fonts_;
    std::optional<AppDescriptor> descriptor_;
    PointerCursor cursor_;
    uint64_t presentedRevision_ = 0;
    long long frames_ = 0;
    FrameCost lastCost_;
    bool quit_ = false;
    Runtime* previous_;
    // Last, so it goes first: its adverts sit on the stage and run on the timers.
    Services services_;
};

}  // namespace rt
