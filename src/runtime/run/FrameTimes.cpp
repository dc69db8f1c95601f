#include "runtime/run/FrameTimes.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "runtime/Runtime.h"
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

}  // namespace

FrameTimes::FrameTimes(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "a"), &fclose) {
    if (!file_) throw std::runtime_error("--frame-times: cannot write \"" + path + "\"");
    startMs_ = processStartMs();
    const bool sinceStart = startMs_ >= 0;
    if (!sinceStart) startMs_ = bootClockMs();
    std::fprintf(file_.get(), "# frame at_ms update_ms draw_ms redrawn region (at_ms since %s)\n",
                 sinceStart ? "the process started" : "this file was opened");
}

FrameTimes::~FrameTimes() {
    if (std::fflush(file_.get()) != 0 || std::ferror(file_.get()))
        Log::warn("munyari: --frame-times: some lines could not be written to " + path_);
}

void FrameTimes::record(const FrameCost& cost) {
    std::fprintf(file_.get(), "%lld %.1f %.3f %.3f %s %s\n", cost.frame, bootClockMs() - startMs_, cost.updateMs,
                 cost.drawMs, cost.redrawn.extentName(), cost.redrawn.regionText().c_str());
}

}  // namespace rt
