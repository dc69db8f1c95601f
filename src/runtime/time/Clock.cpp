/*
 * Supplies wall-clock time from the system clock and elapsed time from the steady one.
 */
#include "runtime/time/Clock.h"

namespace rt {

namespace {
double systemEpochMs() {
    using namespace std::chrono;
    // Whole microseconds divided by 1000.0 keep the fraction: 1500 gives 1.5 ms.
    return static_cast<double>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}
}  // namespace

ManualClock::ManualClock() : startEpochMs_(systemEpochMs()) {}

double RealClock::elapsedMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

double RealClock::epochMs() const { return systemEpochMs(); }

}  // namespace rt
