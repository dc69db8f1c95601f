#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/platform/Platform.h"

namespace testsupport {

// A runtime on the headless platform's manual clock, with frames and taps driven by hand: the
// base of the test fixtures.
class HeadlessRun {
public:
    explicit HeadlessRun(const std::string& dataDir = "", double frameRate = 30)
        : platform(dataDir), runtime(platform, 480, 854, frameRate) {}

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.waitForNextFrame(runtime.stage().frameRate(), -1);
            runtime.runFrame();
            if (afterEachFrame) afterEachFrame();
        }
    }
    // As many frames as `seconds` last at the stage's frame rate, so the clock moves by them.
    void runSeconds(double seconds) { runFrames(framesIn(seconds)); }
    // Runs frames until `done` holds, at most `seconds` of them; false when it never did.
    bool runUntil(const std::function<bool()>& done, double seconds = 8) {
        for (int i = 0, n = framesIn(seconds); i < n && !done(); ++i) runFrames(1);
        return done();
    }
    // Queues a press and a release at the stage point: the next frame delivers the click.
    void queueTap(double x, double y) {
        platform.injectInput({rt::InputEvent::Kind::PointerPress, {x, y}});
        platform.injectInput({rt::InputEvent::Kind::PointerRelease, {x, y}});
    }
    // A tap on the middle of what `o` shows on the stage, and the frame that delivers it.
    void tapOn(const rt::DisplayObject& o) {
        const rt::Rect b = o.getBounds(nullptr);
        queueTap(b.x + b.width / 2, b.y + b.height / 2);
        runFrames(1);
    }
    double nowMs() { return runtime.clock().nowMs(); }
    int framesIn(double seconds) { return static_cast<int>(std::lround(seconds * runtime.stage().frameRate())); }

    rt::HeadlessPlatform platform;
    rt::Runtime runtime;
    // Run after every frame (a test that draws each frame as the window does).
    std::function<void()> afterEachFrame;
};

}  // namespace testsupport
