#pragma once

#include <string_view>
#include <vector>

#include "Audio.h"
#include "Kana.h"
#include "VoiceProfile.h"

namespace synth {

// A friendly babble of a kana line: each mora a vowel (three formants over a glottal source)
// after a short consonant (a burst, a hiss, a hum or a glide by the kana's row), the phrase
// melody falling across each phrase and shaped by its punctuation, the rhythm from the mora count.
// Mono, not normalised; `seedName` seeds the noise and the small per-mora accents.
Audio renderBabble(const std::vector<Phrase>& phrases, const VoiceProfile& voice, std::string_view seedName);

}  // namespace synth
