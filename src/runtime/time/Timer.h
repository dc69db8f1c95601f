#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/EventDispatcher.h"

namespace rt {

class Clock;
class Timer;

// Keeps the running timers of one runtime and fires them from the frame.
class TimerQueue {
public:
    explicit TimerQueue(Clock& clock) : clock_(clock) {}
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;
    ~TimerQueue();

    // Fires every occurrence due at or before `nowMs`, in due-time order (ties: the timer
    // started first), with the clock showing each occurrence's due time; then the clock shows
    // `nowMs`. A timer started or stopped by a handler takes effect at once.
    void fireDue(double nowMs);
    Clock& clock() const { return clock_; }
    // Milliseconds until the next due occurrence, or a negative number when none runs.
    double nextDueMs() const;

private:
    friend class Timer;
    Clock& clock_;
    std::vector<Timer*> timers_;
    uint64_t nextSequence_ = 0;
};

// Fires "timer" every `delayMs` after start, `repeatCount` times (0: until stopped), then
// "timerComplete" once.
class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    // On the queue of the current runtime.
    explicit Timer(double delayMs, int repeatCount = 0);
    Timer(TimerQueue& queue, double delayMs, int repeatCount = 0);
    ~Timer() override;

    // Counts from now; starting a running timer changes nothing.
    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return currentCount_; }
    double delay() const { return delayMs_; }
    // Takes effect from the next occurrence on.
    void setDelay(double ms) { delayMs_ = ms; }
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n; }

private:
    friend class TimerQueue;
    void fire();

    TimerQueue& queue_;
    double delayMs_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    double dueMs_ = 0;
    uint64_t sequence_ = 0;
    // Expires with the timer: a handler may destroy the timer it was called by.
    std::shared_ptr<void> alive_ = std::make_shared<char>();
};

}  // namespace rt
