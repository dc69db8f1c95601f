/*
 * Steps a phase through [0, 1) once per cycle and turns it into one sample per call, rounding off
 * saw and pulse jumps with a small correction near each edge.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Audio.h"

namespace synth {
namespace {

// The correction that smooths a unit step at phase 0 over one sample either side.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double duty) : wave_(wave), duty_(wave == Wave::Square ? 0.5 : duty) {
    if (wave == Wave::Noise) throw std::invalid_argument("noise has no oscillator");
}

double Oscillator::next(double hz) {
    // Half a cycle per sample at most, so one subtraction is enough to wrap the phase.
    const double dt = std::fmin(hz / SAMPLE_RATE, 0.5);
    const double t = phase_;
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    switch (wave_) {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi * t);
    case Wave::Triangle:
        return 1 - 4 * std::fabs(t - 0.5);
    case Wave::Saw:
        return 2 * t - 1 - polyBlep(t, dt);
    case Wave::Square:
    case Wave::Pulse: {
        // Phase measured from the falling edge: with duty 0.25, t = 0.25 gives 1, wrapped to 0,
        // where polyBlep expects its step.
        double falling = t + 1 - duty_;
        if (falling >= 1) falling -= 1;
        const double value = (t < duty_ ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(falling, dt);
        return value - (2 * duty_ - 1);
    }
    case Wave::Noise:
        break;
    }
    return 0;
}

}  // namespace synth
