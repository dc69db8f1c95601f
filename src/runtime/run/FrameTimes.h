#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace rt {

struct FrameCost;

// The cost of every frame of a run, one line each, so a stutter can be measured where the player
// meets it (--frame-times). The columns:
//   frame at_ms update_ms draw_ms redrawn region
// `at_ms` is the time since the process started (the kernel's record of it, in 10 ms steps), so
// the line of the first presented frame tells the start-up time; `redrawn` is "full" when the
// whole picture was drawn, "part" when only its changes were and "none" when nothing had changed;
// `region` lists the rectangles drawn again for "part" (x,y,width,height in the window's pixels,
// joined by ';') and is "-" otherwise.
class FrameTimes {
public:
    // Appends to `path`, as the log does, after a line (starting with #) naming the columns.
    // Throws std::runtime_error naming the path when it cannot be opened.
    explicit FrameTimes(const std::string& path);
    // Warns once when some lines could not be written.
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    void record(const FrameCost& cost);

private:
    std::string path_;
    std::unique_ptr<FILE, int (*)(FILE*)> file_;
};

}  // namespace rt
