#pragma once

namespace synth {

enum class Wave { Sine, Triangle, Square, Pulse, Saw, Noise };

// One periodic voice. The pulse and saw edges are band-limited (polyBLEP) so high notes do not
// alias into a whine, and the pulse has no DC offset, whatever its duty.
class Oscillator {
public:
    Oscillator(Wave wave, double duty = 0.5);

    // The next sample at `hz`; the frequency may change from sample to sample (glides, vibrato).
    double next(double hz);

private:
    Wave wave_;
    double duty_;
    double phase_ = 0;
};

}  // namespace synth
