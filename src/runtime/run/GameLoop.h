#pragma once

#include <optional>

namespace rt {

class FrameTimes;
class Platform;
class Runtime;
class ScriptRunner;

// Runs frames until the game ends: the window closed (the platform already delivered the
// deactivation), the script's `quit`, the end of the script when there is no display, or
// `frames` more frames after the script (or from the start without one), or a signal. Unless the
// window closed, a last frame delivers a deactivation first, so the game saves. With a display and
// a finished script, play goes on with the player. Throws the runner's ScriptError, after such a
// last frame. Every frame's cost goes to `frameTimes` when there is one.
void runGame(Platform& platform, Runtime& runtime, ScriptRunner* runner, std::optional<long long> frames,
             FrameTimes* frameTimes = nullptr);

}  // namespace rt
