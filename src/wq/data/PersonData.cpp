/*
 * Reads the people file into a table, copies single persons out of it and plays their voices.
 * readPeople checks every entry while loading, above all that each list kept by type is long
 * enough for the person's own type, so later code can index by type. Constructing a person goes
 * through table(), whose cache rereads the file after the data folder changes.
 */
#include "wq/data/PersonData.h"

#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/data/ContentFile.h"
#include "wq/data/ItemData.h"

namespace wq {

namespace {

std::string quoted(const char* key) { return std::string("\"") + key + "\""; }

// A list by type must reach the person's own type.
void checkReachesType(const ContentEntry& entry, const char* key, size_t size, int type) {
    // Type is an index from 0, so type 2 needs at least three elements. Longer lists are fine, and
    // an empty one always fails.
    if (static_cast<int>(size) <= type)
        entry.fail(quoted(key) + " has no element for type " + std::to_string(type));
}

// Accepts one number for all variants or a list with one per type, and holds each to at least
// `low`. With type 1, the list 10, 20 stands for 20 once at(type) is asked; with type 2 the same
// list is refused.
OneOrList<int> integerOrList(const ContentEntry& entry, const char* key, int type, int low) {
    auto checked = [&](const nlohmann::json& v, const std::string& what) {
        const int n = entry.integerIn(v, what);
        if (n < low) entry.fail(what + " is " + std::to_string(n) + ", below " + std::to_string(low));
        return n;
    };
    if (!entry.isList(key)) return OneOrList<int>(checked(entry.at(key), quoted(key)));
    std::vector<int> list;
    const nlohmann::json& v = entry.at(key);
    for (size_t i = 0; i < v.size(); ++i) list.push_back(checked(v[i], quoted(key) + " element " + std::to_string(i)));
    checkReachesType(entry, key, list.size(), type);
    return OneOrList<int>(std::move(list));
}

OneOrList<std::string> textOrList(const ContentEntry& entry, const char* key, int type) {
    if (!entry.isList(key)) return OneOrList<std::string>(entry.text(key));
    std::vector<std::string> list;
    const nlohmann::json& v = entry.at(key);
    for (size_t i = 0; i < v.size(); ++i) list.push_back(entry.textIn(v[i], quoted(key) + " element " + std::to_string(i)));
    checkReachesType(entry, key, list.size(), type);
    return OneOrList<std::string>(std::move(list));
}

// Unlike coin or name, frames must be a list even for a person with a single variant.
std::vector<int> framesByType(const ContentEntry& entry, const char* key, int type) {
    std::vector<int> frames = entry.integers(key);
    checkReachesType(entry, key, frames.size(), type);
    return frames;
}

// Lists may nest one level: for 5, [7, 8] a person of type 0 has voice 5 and one of type 1 has 7
// or 8 by chance.
std::vector<OneOrList<int>> voicesByType(const ContentEntry& entry, int type) {
    const nlohmann::json& v = entry.at("voice");
    if (!v.is_array()) entry.fail("\"voice\" is not a list");
    std::vector<OneOrList<int>> voices;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string what = "\"voice\" element " + std::to_string(i);
        if (!v[i].is_array()) {
            voices.emplace_back(entry.integerIn(v[i], what));
            continue;
        }
        // playVoice draws an index from the list's size, so an empty list would leave it nothing
        // to pick.
        if (v[i].empty()) entry.fail(what + " is an empty list");
        std::vector<int> choices;
        for (size_t k = 0; k < v[i].size(); ++k)
            choices.push_back(entry.integerIn(v[i][k], what + " choice " + std::to_string(k)));
        voices.emplace_back(std::move(choices));
    }
    checkReachesType(entry, "voice", voices.size(), type);
    return voices;
}

}  // namespace

std::vector<PersonData> PersonData::readPeople() {
    const ContentFile file("people.json");
    const nlohmann::json& list = file.list("people", MAX);
    std::vector<PersonData> people;
    for (size_t i = 0; i < list.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        const ContentEntry entry(file, "person " + std::to_string(id), list[i]);
        PersonData p;
        entry.checkPlace("id", id);
        p.id = id;
        // Read before the fields below, since their length checks depend on it. MAX is only a
        // loose upper bound; the lists set the real one.
        p.type = entry.integer("type", 0, MAX);
        p.coin = integerOrList(entry, "coin", p.type, 0);
        p.rate = integerOrList(entry, "rate", p.type, 0);
        p.itemID = entry.integer("itemID", -1, ItemData::MAX);
        // The range from -1 to ItemData::MAX lets 0 through, so it is refused separately.
        if (p.itemID == 0) entry.fail("\"itemID\" is 0, neither -1 (none) nor an item id");
        p.frame = framesByType(entry, "frame", p.type);
        p.frame2 = framesByType(entry, "frame2", p.type);
        // The one optional field: without it `voice` stays unset and playVoice returns at once.
        if (entry.has("voice")) p.voice = voicesByType(entry, p.type);
        p.name = textOrList(entry, "name", p.type);
        p.description = textOrList(entry, "description", p.type);
        p.cv = textOrList(entry, "cv", p.type);
        people.push_back(std::move(p));
    }
    return people;
}

const std::vector<PersonData>& PersonData::table() {
    static ContentCache<std::vector<PersonData>> cache(&PersonData::readPeople);
    return cache.get();
}

PersonData::PersonData(int id) {
    // Checked before the table is touched, so a bad id throws std::invalid_argument even when the
    // people file cannot be read.
    if (id < 1 || id > MAX)
        throw std::invalid_argument("PersonData: " + std::to_string(id) + " is no person id (1 to " +
                                    std::to_string(MAX) + ")");
    *this = table()[id - 1];
}

void PersonData::playVoice() const {
    if (!voice) return;
    // Indexed by type even when all variants sound alike; voicesByType has made sure that the list
    // reaches it.
    const OneOrList<int>& entry = voice->at(type);
    vesk::SoundSystem::playVoice(entry.isList() ? entry.list()[vesk::random(static_cast<int>(entry.list().size()))]
                                                : entry.value());
}

}  // namespace wq
