/*
 * Buffers each frame's script lines and writes them out one step later. waitForNextFrame() fixes
 * the frame's time, then takeInput() opens the frame with that time and adds its events to frame_.
 * The next takeInput(), note() or finish() pushes the buffer through emit(), to the file or, while
 * a background span is open, to held_. held_ reaches the file once the span's length is known.
 */
#include "runtime/run/SessionRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "runtime/platform/Log.h"
#include "runtime/platform/MessageText.h"
#include "runtime/run/ScriptRunner.h"

namespace rt {

namespace {

// Stands in for the span's line until its length is known; finished lines carry a number after the
// word, so an exact match finds only the placeholder.
constexpr const char* kBackgroundMark = "background";

}  // namespace

std::string SessionRecorder::number(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// The epoch is taken back to session time zero: a wall clock of 50000 with 200 ms elapsed gives
// 49800, so frame time 200 reads 50000 again.
SessionRecorder::SessionRecorder(Platform& played, const std::string& path, uint64_t seed)
    : played_(played),
      path_(path),
      out_(path, std::ios::trunc),
      clock_(played.clock().epochMs() - played.clock().elapsedMs()) {
    if (!out_) throw std::runtime_error("--record: cannot write \"" + printable(path) + "\"");
    out_ << "# a recorded session: replay it with --headless --script FILE\n"
         << "seed " << seed << "\n"
         << "epoch " << number(clock_.epochMs()) << "\n";
}

SessionRecorder::~SessionRecorder() { finish(); }

void SessionRecorder::waitForNextFrame(double frameRate, double wakeAtMs) {
    played_.waitForNextFrame(frameRate, wakeAtMs);
    // Counted in whole microseconds, so each time is the double nearest a short decimal.
    const auto micros = static_cast<long long>(std::ceil(played_.clock().nowMs() * 1000.0));
    // Times strictly increase: 16.6667 ms becomes 16667, and a second frame at the same reading
    // gets 16668.
    lastMicros_ = std::max(micros, lastMicros_ + 1);
    clock_.setTime(static_cast<double>(lastMicros_) / 1000.0);
}

void SessionRecorder::emit(const std::string& line) {
    if (inBackground_) held_.push_back(line);
    else out_ << line << "\n";
}

void SessionRecorder::flushFrame() {
    for (const std::string& line : frame_) {
        if (line == kBackgroundMark) backgroundLine_ = held_.size();
        emit(line);
    }
    frame_.clear();
    // Frame by frame on the disk: a session that crashes leaves what led up to it.
    out_.flush();
}

// Flushing first puts the command after the input of the frame it followed.
void SessionRecorder::note(const std::string& command) {
    flushFrame();
    emit(command);
}

std::vector<InputEvent> SessionRecorder::takeInput() {
    flushFrame();
    std::vector<InputEvent> input = played_.takeInput();
    // After a quit event the input still passes through, but no further frames are recorded.
    if (quit_) return input;
    const double now = clock_.nowMs();
    frame_.push_back("at " + number(now));
    auto point = [](const char* command, Point p) { return std::string(command) + " " + number(p.x) + " " + number(p.y); };
    for (const InputEvent& e : input) {
        switch (e.kind) {
            case InputEvent::Kind::PointerPress: frame_.push_back(point("press", e.point)); break;
            case InputEvent::Kind::PointerMove: frame_.push_back(point("move", e.point)); break;
            case InputEvent::Kind::PointerRelease: frame_.push_back(point("release", e.point)); break;
            case InputEvent::Kind::KeyDown: frame_.push_back("key-down back"); break;
            case InputEvent::Kind::KeyUp: frame_.push_back("key-up back"); break;
            case InputEvent::Kind::Deactivate:
                // A second one while away changes nothing the replay could repeat.
                if (inBackground_) break;
                // Flushed before the flag is set, so this frame's `at` line and earlier input go
                // straight to the file and held_ begins with the placeholder.
                flushFrame();
                inBackground_ = true;
                backgroundFromMs_ = backgroundFrameMs_ = now;
                frame_.push_back(kBackgroundMark);
                break;
            case InputEvent::Kind::Activate:
                if (!inBackground_) break;
                // Flushed while the flag is still set, so the placeholder is in held_ even when
                // both events share a frame. Leaving at 1000 and returning at 3500 then gives
                // "background 2500".
                flushFrame();
                held_[backgroundLine_] = "background " + number(now - backgroundFromMs_);
                inBackground_ = false;
                for (const std::string& line : held_) out_ << line << "\n";
                held_.clear();
                break;
            case InputEvent::Kind::Quit: quit_ = true; break;
        }
    }
    return input;
}

bool SessionRecorder::finish() {
    if (finished_) return bool(out_);
    finished_ = true;
    // The ending's deactivation, in the last frame: the replay's own end delivers it.
    if (inBackground_ && backgroundFrameMs_ == clock_.nowMs()) {
        std::erase(frame_, std::string(kBackgroundMark));
        inBackground_ = false;
    }
    flushFrame();
    // Away since 2000 with the last frame at 5000 gives 4000, a span that runs to 6000.
    if (inBackground_) {
        // Still away at the end: a span that outlasts the last frame, so the replay never comes back.
        held_[backgroundLine_] = "background " + number(clock_.nowMs() - backgroundFromMs_ + 1000);
        for (const std::string& line : held_) out_ << line << "\n";
        held_.clear();
        inBackground_ = false;
    }
    out_ << "quit\n";
    // Forces buffered text out before the stream is tested, so a late write error still shows in
    // the result.
    out_.flush();
    if (!out_) Log::warn("munyari: --record: could not write all of \"" + printable(path_) + "\"");
    return bool(out_);
}

}  // namespace rt
