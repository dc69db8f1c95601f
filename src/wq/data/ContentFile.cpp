/*
 * Loads a JSON content file and hands out its fields with their types checked. A catalogue opens a
 * ContentFile, asks it for a list of known length and wraps each element in a ContentEntry, whose
 * readers go through at() and the integerIn and textIn checks. Failed checks end in a ContentError
 * that starts with the file's path, so a catalogue needs no error texts of its own for the basic
 * shapes. The data folder and its generation number are shared by the whole program.
 */
#include "wq/data/ContentFile.h"

#include <fstream>
#include <limits>

namespace wq {

namespace {
struct Folder {
    std::string dir = MUNYARI_ASSET_DIR "/data";
    // Starts at 0 while a ContentCache starts at -1, so a cache's first lookup always reads.
    int generation = 0;
};
Folder& folder() {
    static Folder f;
    return f;
}

std::string quoted(const char* key) { return std::string("\"") + key + "\""; }
}  // namespace

const std::string& ContentFile::dataDirectory() { return folder().dir; }

void ContentFile::setDataDirectory(std::string dir) {
    folder().dir = dir.empty() ? MUNYARI_ASSET_DIR "/data" : std::move(dir);
    // Rises even when the same folder is set again, which makes the caches reread files that
    // changed in place.
    ++folder().generation;
}

int ContentFile::generation() { return folder().generation; }

ContentFile::ContentFile(const std::string& name) : path_(dataDirectory() + "/" + name) {
    std::ifstream in(path_);
    if (!in) throw ContentError(path_ + ": cannot be opened");
    try {
        root_ = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(path_ + ": not valid JSON: " + e.what());
    }
}

const nlohmann::json& ContentFile::list(const char* key, size_t count) const {
    // Tested in this order because at() on a missing key would throw the JSON library's own
    // exception instead of a ContentError.
    if (!root_.is_object() || !root_.contains(key) || !root_.at(key).is_array())
        throw ContentError(path_ + ": no list " + quoted(key) + " at the top");
    const nlohmann::json& items = root_.at(key);
    // The count is exact: a list of 17 or 19 entries is refused where 18 are expected.
    if (items.size() != count)
        throw ContentError(path_ + ": " + quoted(key) + " holds " + std::to_string(items.size()) +
                           " entries, not " + std::to_string(count));
    return items;
}

void ContentFile::fail(const std::string& entry, const std::string& what) const {
    throw ContentError(path_ + ": " + entry + ": " + what);
}

// Keeps references to the file and the value, so both must outlive the entry. The object check
// here is what lets the field readers look up keys without testing again.
ContentEntry::ContentEntry(const ContentFile& file, std::string name, const nlohmann::json& value)
    : file_(file), name_(std::move(name)), object_(value) {
    if (!object_.is_object()) fail("not an object");
}

void ContentEntry::fail(const std::string& what) const { file_.fail(name_, what); }

const nlohmann::json& ContentEntry::at(const char* key) const {
    if (!object_.contains(key)) fail(quoted(key) + " is missing");
    return object_.at(key);
}

int ContentEntry::integerIn(const nlohmann::json& value, const std::string& what) const {
    if (!value.is_number_integer()) fail(what + " is not an integer");
    // Taken as 64 bits first, so that 2147483648 is seen as too large instead of wrapping to a
    // negative number in the cast.
    const auto n = value.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        fail(what + " is beyond a 32-bit integer");
    return static_cast<int>(n);
}

std::string ContentEntry::textIn(const nlohmann::json& value, const std::string& what) const {
    if (!value.is_string()) fail(what + " is not a text");
    return value.get<std::string>();
}

int ContentEntry::integer(const char* key) const { return integerIn(at(key), quoted(key)); }

int ContentEntry::integer(const char* key, int low, int high) const {
    const int n = integer(key);
    if (n < low || n > high)
        fail(quoted(key) + " is " + std::to_string(n) + ", not " + std::to_string(low) + " to " +
             std::to_string(high));
    return n;
}

bool ContentEntry::boolean(const char* key) const {
    const nlohmann::json& v = at(key);
    if (!v.is_boolean()) fail(quoted(key) + " is not true or false");
    return v.get<bool>();
}

std::string ContentEntry::text(const char* key) const { return textIn(at(key), quoted(key)); }

double ContentEntry::number(const char* key) const {
    const nlohmann::json& v = at(key);
    if (!v.is_number()) fail(quoted(key) + " is not a number");
    return v.get<double>();
}

std::vector<int> ContentEntry::integers(const char* key) const {
    const nlohmann::json& v = at(key);
    if (!v.is_array()) fail(quoted(key) + " is not a list");
    std::vector<int> out;
    // One bad element fails the whole list, and the message gives its index, counted from 0. An
    // empty list is accepted.
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(integerIn(v[i], quoted(key) + " element " + std::to_string(i)));
    return out;
}

// Catches entries that were moved, repeated or left out: an id of 5 in the third place fails when
// place 3 is expected.
void ContentEntry::checkPlace(const char* key, int place) const {
    const int n = integer(key);
    if (n != place)
        fail(quoted(key) + " is " + std::to_string(n) + " at the place of " + std::to_string(place) +
             " (the list runs in order)");
}

}  // namespace wq
