#include "runtime/run/StartupSteps.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>

#include <unistd.h>

#include "runtime/platform/Log.h"

namespace rt {

namespace {

double bootClockMs() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// When the kernel started this process, on the boot clock; negative when /proc cannot tell.
double processStartMs() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command's name, in parentheses, may hold spaces: the fields are counted after it.
    const size_t afterName = stat.rfind(')');
    if (afterName == std::string::npos) return -1;
    std::istringstream fields(stat.substr(afterName + 1));
    std::string field;
    // The state is field 3 and the start time field 22, in clock ticks since boot.
    for (int i = 3; i < 22 && fields >> field; ++i) {}
    long long ticks = -1;
    if (!(fields >> ticks) || ticks < 0) return -1;
    return ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

struct Start {
    double ms;
    bool known;
};

const Start& start() {
    static const Start s = [] {
        const double ms = processStartMs();
        return ms >= 0 ? Start{ms, true} : Start{bootClockMs(), false};
    }();
    return s;
}

struct Steps {
    std::mutex lock;
    std::string line;
    // Read without the lock by every frame's marks once the start-up is over.
    std::atomic<bool> presented = false;
};

Steps& steps() {
    static Steps s;
    return s;
}

}  // namespace

double ProcessClock::msSinceStart() { return bootClockMs() - start().ms; }

bool ProcessClock::knowsStart() { return start().known; }

void StartupSteps::mark(std::string_view step) {
    Steps& s = steps();
    if (s.presented) return;
    const std::lock_guard<std::mutex> held(s.lock);
    if (s.presented) return;
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    char at[64];
    std::snprintf(at, sizeof at, " at %.1f ms (cpu %.1f)", ProcessClock::msSinceStart(),
                  cpu.tv_sec * 1000.0 + cpu.tv_nsec / 1e6);
    s.line += s.line.empty() ? "start-up: " : ", ";
    s.line += step;
    s.line += at;
}

void StartupSteps::firstPresented() {
    Steps& s = steps();
    if (s.presented) return;
    mark("first frame presented");
    std::string line;
    {
        const std::lock_guard<std::mutex> held(s.lock);
        if (s.presented) return;
        s.presented = true;
        line.swap(s.line);
    }
    Log::write(line);
}

}  // namespace rt
