#pragma once

namespace synth {

// Loudness over a note's life, in seconds: a linear attack, an exponential decay towards the
// sustain level (no decay = held at full level), and after the note-off a raised-cosine release
// to silence. Every sound therefore starts and ends at zero: no clicks at either end.
struct Envelope {
    double attack = 0.005;
    double decay = 0;  // time constant; 0 = no decay
    double sustain = 0;
    double release = 0.01;

    double level(double t, double noteOff) const;
    double end(double noteOff) const { return noteOff + release; }
};

}  // namespace synth
