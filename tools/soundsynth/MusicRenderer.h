#pragma once

#include "Audio.h"
#include "Score.h"

namespace synth {

// Renders a track to stereo, exactly one loop long. Everything that sounds past the loop's end
// (release tails, echoes) is wrapped round to its start, so the last sample flows into the
// first when the track loops: no click, and the loop sounds as it will in the game.
Audio renderMusic(const Score& score);

}  // namespace synth
