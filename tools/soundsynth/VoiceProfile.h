#pragma once

namespace synth {

// Who is speaking: the pitch and timbre of one person's babble.
struct VoiceProfile {
    double pitch = 160;  // Hz, the middle of the speaking pitch
    double range = 4;  // semitones of the phrase melody
    double rate = 8;  // morae per second
    double formant = 1;  // vocal tract scale: above 1 smaller (a child), below 1 larger
    double breath = 0.05;  // breath noise beside the voice, 0 to 1
    double jitter = 0.1;  // random pitch wander, semitones
    double vibrato = 0;  // semitones
    double vibratoRate = 5.5;  // Hz
    double rough = 0;  // alternate glottal pulses weakened: a growl, 0 to 1
    double ring = 0;  // Hz of a ring modulation (a robot or an alien); 0 = none
    double glide = 0;  // semitones each mora slides by (a dog's yap falls)
    double bright = 1;  // the voice source's brightness
    bool square = false;  // a square-wave source instead of the glottal one
};

}  // namespace synth
