/*
 * Finds the loudest absolute sample and scales all samples by one gain, leaving silence alone to
 * avoid dividing by zero.
 */
#include "Audio.h"

#include <algorithm>
#include <cmath>

namespace synth {

float Audio::peak() const {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    return loudest;
}

void Audio::normalize(float target) {
    const float loudest = peak();
    if (loudest == 0) return;
    const float gain = target / loudest;
    for (float& s : samples) s *= gain;
}

}  // namespace synth
