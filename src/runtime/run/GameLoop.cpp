/*
 * Runs the game's frame loop: wait for the platform, let the script inject its input, decide
 * whether this frame is the last, run it. Input goes in before runFrame, so a frame sees what the
 * script did for it.
 */
#include "runtime/run/GameLoop.h"

#include "runtime/Runtime.h"
#include "runtime/platform/Platform.h"
#include "runtime/run/FrameTimes.h"
#include "runtime/run/ScriptRunner.h"
#include "runtime/platform/desktop/Signals.h"

namespace rt {

void runGame(Platform& platform, Runtime& runtime, ScriptRunner* runner, std::optional<long long> frames,
             FrameTimes* frameTimes) {
    auto runFrame = [&] {
        runtime.runFrame();
        if (frameTimes) frameTimes->record(runtime.lastFrameCost());
    };
    long long framesAfterScript = 0;
    for (;;) {
        platform.waitForNextFrame(runtime.stage().frameRate(), runner ? runner->wakeAtMs() : -1);
        if (runner) {
            try {
                runner->act(runtime);
            } catch (const ScriptError&) {
                // The player's progress of the run is saved before the failure is reported.
                platform.injectInput({InputEvent::Kind::Deactivate});
                // The deactivation is only queued until a frame runs, so this one must come before
                // the rethrow.
                runFrame();
                throw;
            }
        }

        const bool scriptDone = !runner || runner->finished();
        bool ending = (runner && runner->quitRequested()) || Signals::pending() != 0;
        // With `frames` 3 and no script, three frames are counted and a fourth delivers the
        // deactivation. The frame on which the script finishes counts as the first.
        if (scriptDone && frames) ending = ending || framesAfterScript >= *frames;
        if (scriptDone && !frames && runner && !platform.hasDisplay()) ending = true;
        if (ending) platform.injectInput({InputEvent::Kind::Deactivate});

        runFrame();
        if (ending || runtime.quitRequested()) return;
        if (scriptDone) ++framesAfterScript;
    }
}

}  // namespace rt
