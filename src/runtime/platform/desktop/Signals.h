#pragma once

namespace rt {

// SIGINT, SIGTERM and SIGHUP end the run the way closing the window does: the game loop sees
// the signal at its next frame and ends it with a deactivation, so the game saves.
class Signals {
public:
    // Before SDL starts, so SDL leaves the signals to us.
    static void install();
    // Back to the system's default, for a run that ends with nothing to save: a message box
    // shown before exiting then ends at once on a signal, instead of waiting for its button.
    static void uninstall();
    // The first signal received since install, or 0.
    static int pending();
};

}  // namespace rt
