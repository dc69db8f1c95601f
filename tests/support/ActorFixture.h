#pragma once

#include <memory>
#include <string>

#include "AppFixture.h"

#include "BaseActorManager.h"
#include "runtime/platform/Log.h"
#include "runtime/display/InputEvents.h"
#include "veskapplib/save/BaseSaveManager.h"
#include "wq/sampo/Actor.h"

namespace testsupport {

// The framework's headless run with a save record (for the quit time) and actor art:
// "Walker", whose `hit` is a 10 by 10 square at its feet (room for many on the walk), and
// "Crowd", whose `hit` is far larger than the stage, so every placement collides with one; and
// two that cannot be actors: "Hitless" (no `hit`) and "ShapeHit" (a shape named `hit`).
class ActorFixture : public AppFixture {
public:
    static constexpr const char* WALKER = "Walker";
    static constexpr const char* CROWD = "Crowd";

    // The store's trace lines (a fresh record, each save) go to `log`, not to the test's output.
    ActorFixture() : AppFixture(SYMBOLS) {
        rt::Log::toSink([this](const std::string& line) { log += line + "\n"; });
        save.initialize(1);
    }
    ~ActorFixture() { rt::Log::toSink(nullptr); }

    // Actors of the symbol, each knowing the manager that made it.
    static BaseActorManager::ActorClass actorsOf(const std::string& symbol) {
        return [symbol](BaseActorManager& manager) { return std::make_shared<wq::Actor>(symbol, &manager); };
    }

    // Goes to the background in the next frame, runs the background's frames (where a running
    // timer would fire) until `seconds` have passed, and comes back in a frame at that time.
    void away(double seconds) {
        platform.injectInput({rt::InputEvent::Kind::Deactivate});
        runFrames(1);
        const double back = nowMs() + seconds * 1000;
        while (nowMs() < back) frameAt(back);
        platform.injectInput({rt::InputEvent::Kind::Activate});
        frameAt(back);
    }

    vesk::BaseSaveManager save;
    std::string log;

private:
    // One frame at the frame rate's next time, or at `ms` when that comes sooner.
    void frameAt(double ms) {
        platform.waitForNextFrame(runtime.stage().frameRate(), ms);
        runtime.runFrame();
    }

    static constexpr const char* SYMBOLS = R"(
        "WalkerHitArea": {"type": "shape", "parts": [{"rect": [-5, -10, 10, 10], "color": "#000000", "alpha": 0}]},
        "WalkerHit": {"type": "clip", "children": [{"symbol": "WalkerHitArea", "name": "area"}]},
        "Walker": {"type": "clip", "children": [{"symbol": "WalkerHit", "name": "hit"}]},
        "CrowdHitArea": {"type": "shape", "parts": [{"rect": [-2000, -2000, 4000, 4000], "color": "#000000"}]},
        "CrowdHit": {"type": "clip", "children": [{"symbol": "CrowdHitArea", "name": "area"}]},
        "Crowd": {"type": "clip", "children": [{"symbol": "CrowdHit", "name": "hit"}]},
        "Hitless": {"type": "clip", "children": [{"symbol": "WalkerHit", "name": "area"}]},
        "ShapeHit": {"type": "clip", "children": [{"symbol": "WalkerHitArea", "name": "hit"}]})";
};

}  // namespace testsupport
