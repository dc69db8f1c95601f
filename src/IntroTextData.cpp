/*
 * Loads the story scripts as one flat list of addressed entries per script and answers a lookup by
 * scanning that list. Loading rejects entries that could both match one request, so the scan can
 * stop at its first match. A lookup is not a pure read: fetching certain end entries also sets
 * event flags.
 */
#include "IntroTextData.h"

#include <set>
#include <vector>

#include "wq/data/ContentFile.h"
#include "wq/data/EventFlagManager.h"

namespace {

constexpr int kScriptCount = 22;
// Entries before a script's choice.
constexpr int kNoChoice = 0;

struct Placed {
    int line;
    int choice;
    IntroTextData::Entry entry;
};
using Script = std::vector<Placed>;

// A new Entry field needs its key here, a read in readEntry and a test in empty(); without the key
// here, loading fails on it.
const std::set<std::string, std::less<>> kKeys = {"line", "choice", "mes", "talk", "eye", "death", "stage",
                                                  "scene", "select", "mes1", "mes2", "review", "voice"};

IntroTextData::Entry readEntry(const wq::ContentEntry& e, const nlohmann::json& object) {
    for (const auto& [key, value] : object.items())
        if (!kKeys.contains(key)) e.fail("unknown key \"" + key + "\"");
    IntroTextData::Entry entry;
    if (e.has("mes")) entry.mes = e.text("mes");
    if (e.has("talk")) entry.talk = e.text("talk");
    if (e.has("eye")) entry.eye = e.integer("eye");
    if (e.has("death")) entry.death = e.boolean("death");
    if (e.has("stage")) entry.stage = e.number("stage");
    if (e.has("scene")) entry.scene = e.text("scene");
    if (e.has("select")) entry.select = e.boolean("select");
    if (e.has("mes1")) entry.mes1 = e.text("mes1");
    if (e.has("mes2")) entry.mes2 = e.text("mes2");
    if (e.has("review")) entry.review = e.boolean("review");
    if (e.has("voice")) entry.voice = e.integer("voice");
    // An empty entry is getData's answer for no match, so a stored one could not be told from a
    // gap.
    if (entry.empty()) e.fail("holds no key besides its address");
    return entry;
}

// Two entries clash when they share a line and could both answer one request: a line before
// the choice answers every choice.
bool clashes(const Placed& a, const Placed& b) {
    return a.line == b.line && (a.choice == kNoChoice || b.choice == kNoChoice || a.choice == b.choice);
}

std::vector<Script> readScripts() {
    const wq::ContentFile file("stories.json");
    const nlohmann::json& list = file.list("scripts", kScriptCount);
    std::vector<Script> scripts;
    for (size_t s = 0; s < list.size(); ++s) {
        // Scripts count from 0, so the number is also the index getData uses.
        const int number = static_cast<int>(s);
        const std::string scriptName = "script " + std::to_string(number);
        const wq::ContentEntry script(file, scriptName, list[s]);
        script.checkPlace("script", number);
        const nlohmann::json& entries = script.at("entries");
        if (!entries.is_array()) script.fail("\"entries\" is not a list");
        Script placed;
        for (size_t i = 0; i < entries.size(); ++i) {
            const wq::ContentEntry e(file, scriptName + " entry " + std::to_string(i + 1), entries[i]);
            Placed p{e.integer("line", 1, 1000), e.has("choice") ? e.integer("choice", 1, 2) : kNoChoice,
                     readEntry(e, entries[i])};
            for (const Placed& earlier : placed)
                if (clashes(earlier, p)) e.fail("line " + std::to_string(p.line) + " is given twice");
            placed.push_back(std::move(p));
        }
        scripts.push_back(std::move(placed));
    }
    return scripts;
}

const std::vector<Script>& scripts() {
    static wq::ContentCache<std::vector<Script>> cache(readScripts);
    return cache.get();
}

}  // namespace

bool IntroTextData::Entry::empty() const {
    // Presence counts, not value: an entry holding only a death of false is not empty.
    return !mes && !talk && !eye && !death && !stage && !scene && !select && !mes1 && !mes2 && !review && !voice;
}

IntroTextData::Entry IntroTextData::getData(int script, int line, int choice) {
    const auto& table = scripts();
    if (script < 0 || script >= static_cast<int>(table.size())) return {};
    for (const Placed& p : table[script]) {
        // A choice of 0 or -1 matches only entries stored without one; a choice of 2 matches those
        // and the entries of branch 2.
        if (p.line != line || (p.choice != kNoChoice && p.choice != choice)) continue;
        // Both flags are set again on each such fetch, so reading an end entry ahead of time would
        // already record it as reached.
        if (p.entry.scene && script == COMPLETE_NUM) wq::EventFlagManager::setFlag(wq::EventFlagManager::COMPLETE, true);
        if (p.entry.scene && p.entry.review) wq::EventFlagManager::setFlag(wq::EventFlagManager::REVIEW, true);
        return p.entry;
    }
    return {};
}
