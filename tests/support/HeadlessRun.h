#pragma once

#include <string>

#include "runtime/Runtime.h"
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
        }
    }
    // Queues a press and a release at the stage point: the next frame delivers the click.
    void queueTap(double x, double y) {
        platform.injectInput({rt::InputEvent::Kind::PointerPress, {x, y}});
        platform.injectInput({rt::InputEvent::Kind::PointerRelease, {x, y}});
    }
    double nowMs() { return runtime.clock().nowMs(); }

    rt::HeadlessPlatform platform;
    rt::Runtime runtime;
};

}  // namespace testsupport
