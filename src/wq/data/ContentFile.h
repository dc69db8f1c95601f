#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace wq {

// A content file that cannot be read, is not JSON, or holds an entry of the wrong shape. The
// message names the file and the entry.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One of the files of the game's written content (cards, items, people, stories; format in
// assets/data/README.md), read whole and parsed. The folder they come from is one setting for
// every catalogue.
class ContentFile {
public:
    // The asset folder's data/ until set otherwise.
    static const std::string& dataDirectory();
    // Catalogues read from `dir` from their next lookup on; "" goes back to the asset folder's.
    static void setDataDirectory(std::string dir);
    // Rises with every setDataDirectory, so a catalogue can tell that its table is stale.
    static int generation();

    // Reads `name` in the data folder. Throws ContentError when it cannot be opened or parsed.
    explicit ContentFile(const std::string& name);

    const std::string& path() const { return path_; }
    // The array under `key` of the file's top object, with exactly `count` elements.
    const nlohmann::json& list(const char* key, size_t count) const;
    [[noreturn]] void fail(const std::string& entry, const std::string& what) const;

private:
    std::string path_;
    nlohmann::json root_;
};

// One object of a content file, read field by field; every error names the file and the entry.
class ContentEntry {
public:
    ContentEntry(const ContentFile& file, std::string name, const nlohmann::json& value);

    bool has(const char* key) const { return object_.contains(key); }
    // The field, which must be present.
    const nlohmann::json& at(const char* key) const;
    // A 32-bit integer, a true/false, a text.
    int integer(const char* key) const;
    // An integer from `low` to `high`.
    int integer(const char* key, int low, int high) const;
    bool boolean(const char* key) const;
    std::string text(const char* key) const;
    // Any number.
    double number(const char* key) const;
    std::vector<int> integers(const char* key) const;
    // The entry's own number (card number, item id, script number), which must match its place
    // in the list.
    void checkPlace(const char* key, int place) const;
    // A field that may be one value or a list of them (the people's per-variant fields).
    bool isList(const char* key) const { return at(key).is_array(); }
    int integerIn(const nlohmann::json& value, const std::string& what) const;
    std::string textIn(const nlohmann::json& value, const std::string& what) const;

    [[noreturn]] void fail(const std::string& what) const;

private:
    const ContentFile& file_;
    std::string name_;
    const nlohmann::json& object_;
};

// A catalogue's table, read from its file on first use and again after the folder changed. A
// file that fails to read leaves the cache empty, so the next lookup reports it again.
template <class Table>
class ContentCache {
public:
    constexpr explicit ContentCache(Table (*read)()) : read_(read) {}
    const Table& get() {
        if (generation_ != ContentFile::generation()) {
            table_ = read_();
            generation_ = ContentFile::generation();
        }
        return table_;
    }

private:
    Table (*read_)();
    Table table_{};
    int generation_ = -1;
};

}  // namespace wq
