#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "VoiceProfile.h"

namespace synth {

// The voice recipe (assets/sounds/voices.json): named profiles, and for every speaker of the
// voice lines a profile with its own changes.
//     {"peak": 0.75,
//      "profiles": {"child": {"pitch": 300, "formant": 1.3}},
//      "speakers": {"SATOSI": {"profile": "child", "rate": 9}}}
// A setting left out keeps the profile's (a profile's: VoiceProfile's default).
class VoiceTable {
public:
    // Throws RecipeError naming the file and the setting that is wrong.
    static VoiceTable parse(std::string_view json, const std::string& file);

    float peak() const { return peak_; }
    bool hasSpeaker(const std::string& speaker) const { return speakers_.count(speaker) > 0; }
    const VoiceProfile& speaker(const std::string& speaker) const { return speakers_.at(speaker); }

private:
    float peak_ = 0.75f;
    std::map<std::string, VoiceProfile> speakers_;
};

// One voice line of the game's people (assets/data/people.json, "voices").
struct VoiceLine {
    int number = 0;
    std::string speaker;
    std::string kana;
};

// The lines numbered 0, 1, 2... each exactly once, in number order. Throws RecipeError naming
// the file and what is missing or wrong.
std::vector<VoiceLine> parseVoiceLines(std::string_view json, const std::string& file);

}  // namespace synth
