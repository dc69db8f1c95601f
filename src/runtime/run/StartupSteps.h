#pragma once

#include <string_view>

namespace rt {

// The time since the process started, on the boot clock (the kernel's record of the start, in
// its 10 ms ticks; the moment this was first asked when /proc cannot tell).
class ProcessClock {
public:
    static double msSinceStart();
    // False when the start could not be read, so times count from the first question instead.
    static bool knowsStart();
};

// Where the time of a start-up goes: each step the game takes before its first picture is on the
// screen, with its time since the process started and the processor time the process had used
// by then (the rest was waiting: on the display server, on the disk). Kept until the first
// picture is presented, then written to the log as one line
// "start-up: STEP at N ms (cpu C), STEP at N ms (cpu C), ..." (no log is
// written while the player waits, and the steps before the log file is chosen are not lost).
// Steps after that are not kept: the start-up is over.
class StartupSteps {
public:
    static void mark(std::string_view step);
    // The first picture is on the screen: marked, and the steps are logged.
    static void firstPresented();
};

}  // namespace rt
