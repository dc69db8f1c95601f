/*
 * Appends a text line per recorded frame to a file held open for the object's lifetime, under a
 * header line written on opening, and reports write failures once, at the end.
 */
#include "runtime/run/FrameTimes.h"

#include <stdexcept>

#include "runtime/Runtime.h"
#include "runtime/platform/Log.h"
#include "runtime/run/StartupSteps.h"

namespace rt {

FrameTimes::FrameTimes(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "a"), &fclose) {
    if (!file_) throw std::runtime_error("--frame-times: cannot write \"" + path + "\"");
    std::fprintf(file_.get(), "# frame at_ms update_ms draw_ms redrawn region (at_ms since %s)\n",
                 ProcessClock::knowsStart() ? "the process started" : "this file was opened");
}

FrameTimes::~FrameTimes() {
    // Output is buffered, so a full disk may show only at this flush; ferror also remembers
    // failures of earlier writes.
    if (std::fflush(file_.get()) != 0 || std::ferror(file_.get()))
        Log::warn("munyari: --frame-times: some lines could not be written to " + path_);
}

void FrameTimes::record(const FrameCost& cost) {
    // The time is read here, after the frame's work.
    std::fprintf(file_.get(), "%lld %.1f %.3f %.3f %s %s\n", cost.frame, ProcessClock::msSinceStart(), cost.updateMs,
                 cost.drawMs, cost.redrawn.extentName(), cost.redrawn.regionText().c_str());
}

}  // namespace rt
