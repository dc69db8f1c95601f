/*
 * Turns a frequency and a Q into biquad coefficients, which process applies sample by sample to
 * the current input and the last two inputs and outputs.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Audio.h"

namespace synth {

Filter::Filter(Kind kind, double hz, double q) : kind_(kind) { tune(hz, q); }

void Filter::tune(double hz, double q) {
    // The clamp keeps w above 0 and at most 0.9 pi, short of the Nyquist frequency; the floor on q
    // below avoids a division by zero.
    const double w = 2 * std::numbers::pi * std::clamp(hz, 10.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2 * std::max(q, 0.05));
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    switch (kind_) {
    case Kind::LowPass:
        b0_ = (1 - c) / 2;
        b1_ = 1 - c;
        b2_ = (1 - c) / 2;
        break;
    case Kind::HighPass:
        b0_ = (1 + c) / 2;
        b1_ = -(1 + c);
        b2_ = (1 + c) / 2;
        break;
    case Kind::BandPass:  // unity gain at the centre
        b0_ = alpha;
        b1_ = 0;
        b2_ = -alpha;
        break;
    }
    // Dividing by a0 here, as for a1_ and a2_ below, spares process a division per sample.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

double Filter::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

OnePole::OnePole(double hz) : a_(1 - std::exp(-2 * std::numbers::pi * hz / SAMPLE_RATE)) {}

}  // namespace synth
