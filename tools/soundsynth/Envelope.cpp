/*
 * Computes a note's loudness at one moment as the product of separate attack, decay and release
 * factors.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

double Envelope::level(double t, double noteOff) const {
    if (t < 0 || t >= end(noteOff)) return 0;
    const double rise = attack > 0 ? std::min(t / attack, 1.0) : 1.0;
    const double held = decay > 0 ? sustain + (1 - sustain) * std::exp(-std::max(t - attack, 0.0) / decay) : 1.0;
    double fall = 1;
    // With release 0.01, the factor is 0.5 at 0.005 s past noteOff.
    if (t > noteOff) fall = release > 0 ? 0.5 * (1 + std::cos(std::numbers::pi * (t - noteOff) / release)) : 0;
    return rise * held * fall;
}

}  // namespace synth
