#pragma once

#include "Audio.h"
#include "EffectRecipe.h"

namespace synth {

// Renders an effect to mono at its declared length, scaled to its declared peak. Noise comes
// from a generator seeded by the effect's name.
Audio renderEffect(const EffectRecipe& effect);

}  // namespace synth
