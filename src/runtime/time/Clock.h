#pragma once

#include <chrono>

namespace rt {

// The runtime's time. nowMs() is the time of the frame being run, in milliseconds since the
// program started: timers, tweens and timelines all read it, and a timer sees its own due time
// there while it fires. elapsedMs() is the millisecond clock since start read live.
class Clock {
public:
    virtual ~Clock() = default;

    double nowMs() const { return now_; }
    // Sets the frame's time; time never runs backwards.
    void setNow(double ms) { now_ = ms > now_ ? ms : now_; }
    // Milliseconds since start, read at the moment of the call.
    virtual double elapsedMs() const = 0;
    // Wall-clock milliseconds since the Unix epoch.
    virtual double epochMs() const = 0;

protected:
    friend class TimerQueue;
    double now_ = 0;
};

// Headless: time moves only when told to, so runs are repeatable. The wall clock starts at the
// real time of construction (or a given instant) and moves with the manual time.
class ManualClock : public Clock {
public:
    ManualClock();
    explicit ManualClock(double startEpochMs) : startEpochMs_(startEpochMs) {}
    void advance(double ms) { setNow(now_ + ms); }
    double elapsedMs() const override { return now_; }
    double epochMs() const override { return startEpochMs_ + now_; }

private:
    double startEpochMs_;
};

// The window: a steady clock from construction, and the system's wall clock.
class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    // Moves the frame's time to the real time now.
    void sample() { setNow(elapsedMs()); }
    double elapsedMs() const override;
    double epochMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace rt
