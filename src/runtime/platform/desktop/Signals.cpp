#include "runtime/platform/desktop/Signals.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>

namespace rt {

namespace {

volatile std::sig_atomic_t received = 0;

// Only notes the signal: saving from inside a handler is not safe, the loop does it.
void note(int signal) {
    if (received == 0) received = signal;
}

}  // namespace

void Signals::install() {
    // SDL would otherwise take INT and TERM for itself (and never HUP) when it starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

void Signals::uninstall() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
}

int Signals::pending() { return received; }

}  // namespace rt
