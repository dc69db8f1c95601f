#include "runtime/time/Timer.h"

#include <algorithm>

#include "runtime/Runtime.h"
#include "runtime/time/Clock.h"

namespace rt {

TimerQueue::~TimerQueue() {
    for (Timer* t : timers_) t->running_ = false;
}

namespace {
// Within a microsecond counts as due: frame times are sums of 1000/fps.
constexpr double kTimeToleranceMs = 1e-3;
}  // namespace

void TimerQueue::fireDue(double nowMs) {
    const double frameMs = std::max(clock_.now_, nowMs);
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers_)
            if (t->dueMs_ <= nowMs + kTimeToleranceMs && (!next || t->dueMs_ < next->dueMs_ ||
                                       (t->dueMs_ == next->dueMs_ && t->sequence_ < next->sequence_)))
                next = t;
        if (!next) break;
        // The platform has already moved the clock to the frame's time; a handler is shown its
        // own due time instead, so the clock steps back for the timers and forward again after.
        // Due times met here never decrease: a timer started by a handler counts from that one.
        clock_.now_ = next->dueMs_;
        next->fire();
    }
    clock_.now_ = frameMs;
}

double TimerQueue::nextDueMs() const {
    double best = -1;
    for (const Timer* t : timers_) {
        const double in = std::max(0.0, t->dueMs_ - clock_.nowMs());
        if (best < 0 || in < best) best = in;
    }
    return best;
}

Timer::Timer(double delayMs, int repeatCount) : Timer(Runtime::current().timers(), delayMs, repeatCount) {}

Timer::Timer(TimerQueue& queue, double delayMs, int repeatCount)
    : queue_(queue), delayMs_(delayMs), repeatCount_(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (running_) return;
    running_ = true;
    dueMs_ = queue_.clock().nowMs() + delayMs_;
    sequence_ = queue_.nextSequence_++;
    queue_.timers_.push_back(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    std::erase(queue_.timers_, this);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::fire() {
    ++currentCount_;
    // Rescheduled before the handlers run, so a handler's stop(), reset() or start() has the
    // last word; whether this was the last tick is judged after them (a reset means it was not).
    dueMs_ += std::max(delayMs_, 1.0);
    const std::weak_ptr<void> alive = alive_;
    Event tick(TIMER);
    dispatchEvent(tick);
    if (alive.expired() || repeatCount_ <= 0 || currentCount_ < repeatCount_) return;
    stop();
    Event done(TIMER_COMPLETE);
    dispatchEvent(done);
}

}  // namespace rt
