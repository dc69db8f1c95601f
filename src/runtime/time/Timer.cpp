#include "runtime/time/Timer.h"

#include <algorithm>

#include "runtime/Runtime.h"
#include "runtime/time/Clock.h"

namespace rt {

TimerQueue::~TimerQueue() {
    for (Timer* t : timers_) t->running_ = false;
}

void TimerQueue::fireDue(double nowMs) {
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers_)
            if (t->dueMs_ <= nowMs && (!next || t->dueMs_ < next->dueMs_ ||
                                       (t->dueMs_ == next->dueMs_ && t->sequence_ < next->sequence_)))
                next = t;
        if (!next) break;
        clock_.now_ = std::max(clock_.now_, next->dueMs_);
        next->fire();
    }
    clock_.setNow(nowMs);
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
    const bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    // Rescheduled before the handlers run, so a handler's stop() or reset() has the last word.
    dueMs_ += std::max(delayMs_, 1.0);
    if (last) stop();
    Event tick(TIMER);
    dispatchEvent(tick);
    if (last) {
        Event done(TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace rt
