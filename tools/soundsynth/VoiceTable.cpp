/*
 * Turns two JSON texts into checked values: a table of speaker profiles and a list of voice lines.
 * Both parsers go through parseJson and member, so malformed JSON and absent keys surface as
 * RecipeError. In the table, profiles are built first, because a speaker starts as a copy of one
 * and then has its own settings laid over it by the same applySettings. The profiles are dropped
 * when parsing ends; the finished speakers and the peak are what stays.
 */
#include "VoiceTable.h"

#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "RecipeError.h"

namespace synth {
namespace {

using nlohmann::json;

// The pointer to member lets one loop check and store any of the double settings, so a further one
// needs just a row in SETTINGS.
struct Setting {
    const char* key;
    double min;
    double max;
    double VoiceProfile::*field;
};

// Both ends of a range are accepted: a pitch of 40 or 900 passes. The square setting is absent
// because it is a bool and field points to doubles.
constexpr Setting SETTINGS[] = {
    {"pitch", 40, 900, &VoiceProfile::pitch},       {"range", 0, 12, &VoiceProfile::range},
    {"rate", 3, 16, &VoiceProfile::rate},           {"formant", 0.6, 1.6, &VoiceProfile::formant},
    {"breath", 0, 1, &VoiceProfile::breath},        {"jitter", 0, 3, &VoiceProfile::jitter},
    {"vibrato", 0, 2, &VoiceProfile::vibrato},      {"vibratoRate", 0.5, 12, &VoiceProfile::vibratoRate},
    {"rough", 0, 1, &VoiceProfile::rough},          {"ring", 0, 300, &VoiceProfile::ring},
    {"glide", -12, 12, &VoiceProfile::glide},       {"bright", 0.3, 3, &VoiceProfile::bright},
};

// Streams the value instead of using std::to_string, so a limit prints as 0.6 and not 0.600000.
std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

json parseJson(std::string_view text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw RecipeError(file, 0, e.what());
    }
}

// The result refers into object, so the caller must keep the parsed root alive while using it. An
// empty where means the top level and drops the colon from the message.
const json& member(const json& object, const char* key, const std::string& file, const std::string& where) {
    if (!object.is_object() || !object.contains(key))
        throw RecipeError(file, 0, where + (where.empty() ? "" : ": ") + "missing \"" + key + "\"");
    return object.at(key);
}

// Applies the settings of `entry` (at `where`) over `profile`; `extra` names a key that is
// allowed beside them.
void applySettings(const json& entry, VoiceProfile& profile, const std::string& file, const std::string& where,
                   const char* extra) {
    if (!entry.is_object()) throw RecipeError(file, 0, where + ": not an object");
    for (const auto& [key, value] : entry.items()) {
        // Profiles pass a null extra, so a "profile" key inside a profile is rejected as unknown
        // and profiles cannot build on each other.
        if (extra && key == extra) continue;
        if (key == "square") {
            if (!value.is_boolean()) throw RecipeError(file, 0, where + ".square: not true or false");
            profile.square = value.get<bool>();
            continue;
        }
        const Setting* setting = nullptr;
        for (const auto& s : SETTINGS)
            if (key == s.key) setting = &s;
        if (!setting) {
            std::string known = "square";
            for (const auto& s : SETTINGS) known += std::string(", ") + s.key;
            throw RecipeError(file, 0, where + ": \"" + key + "\" is not a voice setting (" + known + ")");
        }
        // The type is tested first because get<double> on a text would throw the library's own
        // error, without the setting's name. A rate of 20 for SATOSI reports
        // "speakers.SATOSI.rate: 20 is not a number from 3 to 16".
        if (!value.is_number() || value.get<double>() < setting->min || value.get<double>() > setting->max)
            throw RecipeError(file, 0,
                              where + "." + key + ": " + value.dump() + " is not a number from " +
                                  numberText(setting->min) + " to " + numberText(setting->max));
        profile.*(setting->field) = value.get<double>();
    }
}

}  // namespace

VoiceTable VoiceTable::parse(std::string_view text, const std::string& file) {
    const json root = parseJson(text, file);
    if (!root.is_object()) throw RecipeError(file, 0, "the recipe is not a JSON object");
    for (const auto& [key, value] : root.items())
        if (key != "peak" && key != "profiles" && key != "speakers")
            throw RecipeError(file, 0, "\"" + key + "\" is none of peak, profiles, speakers");
    VoiceTable table;
    if (root.contains("peak")) {
        const auto& peak = root.at("peak");
        if (!peak.is_number() || peak.get<double>() <= 0 || peak.get<double>() >= 1)
            throw RecipeError(file, 0, "peak: " + peak.dump() + " is not a number between 0 and 1");
        table.peak_ = peak.get<float>();
    }
    std::map<std::string, VoiceProfile> profiles;
    const json& profileEntries = member(root, "profiles", file, "");
    if (!profileEntries.is_object()) throw RecipeError(file, 0, "profiles: not an object");
    for (const auto& [name, entry] : profileEntries.items())
        applySettings(entry, profiles[name], file, "profiles." + name, nullptr);
    const json& speakerEntries = member(root, "speakers", file, "");
    if (!speakerEntries.is_object()) throw RecipeError(file, 0, "speakers: not an object");
    for (const auto& [name, entry] : speakerEntries.items()) {
        const std::string where = "speakers." + (name.empty() ? std::string("\"\"") : name);
        const json& profileName = member(entry, "profile", file, where);
        if (!profileName.is_string() || !profiles.count(profileName.get<std::string>()))
            throw RecipeError(file, 0, where + ".profile: " + profileName.dump() + " is not one of the profiles");
        // Copied so that one speaker's changes do not reach others on the same profile. With a
        // profile of pitch 300 and a speaker rate of 9, the result has pitch 300, rate 9 and the
        // default range of 4.
        VoiceProfile profile = profiles.at(profileName.get<std::string>());
        applySettings(entry, profile, file, where, "profile");
        table.speakers_[name] = profile;
    }
    return table;
}

// Gaps need no check of their own: n entries numbered within 0 to n-1 and none repeated must cover
// them all. Entries numbered 2, 0, 1 fill slots 2, 0, 1; with 0, 0, 2 the second 0 throws. An
// empty list gives an empty result.
std::vector<VoiceLine> parseVoiceLines(std::string_view text, const std::string& file) {
    const json root = parseJson(text, file);
    const json& entries = member(root, "voices", file, "");
    if (!entries.is_array()) throw RecipeError(file, 0, "voices: not a list");
    std::vector<VoiceLine> lines(entries.size());
    std::vector<bool> seen(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = "voices[" + std::to_string(i) + "]";
        const json& entry = entries[i];
        const json& number = member(entry, "voice", file, where);
        const json& speaker = member(entry, "speaker", file, where);
        const json& kana = member(entry, "kana", file, where);
        if (!number.is_number_integer() || number.get<long long>() < 0 ||
            number.get<long long>() >= static_cast<long long>(entries.size()))
            throw RecipeError(file, 0,
                              where + ".voice: " + number.dump() + " is not a number from 0 to " +
                                  std::to_string(entries.size() - 1));
        if (!speaker.is_string() || !kana.is_string())
            throw RecipeError(file, 0, where + ": speaker and kana must be texts");
        const auto n = number.get<std::size_t>();
        if (seen[n]) throw RecipeError(file, 0, where + ": voice " + std::to_string(n) + " appears twice");
        seen[n] = true;
        lines[n] = VoiceLine{static_cast<int>(n), speaker.get<std::string>(), kana.get<std::string>()};
    }
    return lines;
}

}  // namespace synth
