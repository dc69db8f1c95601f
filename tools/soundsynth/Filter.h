#pragma once

namespace synth {

// A two-pole filter (the audio-EQ cookbook's biquad). The coefficients may be set again between
// samples for a sweep; the state carries over, so a sweep does not click.
class Filter {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Filter(Kind kind, double hz, double q = 0.7071);
    void tune(double hz, double q);
    double process(double x);

private:
    Kind kind_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The gentlest low-pass: softens square voices without a resonance of its own.
class OnePole {
public:
    explicit OnePole(double hz);
    double process(double x) { return y_ += a_ * (x - y_); }

private:
    double a_;
    double y_ = 0;
};

}  // namespace synth
