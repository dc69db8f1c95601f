#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/store/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// The store cannot be used at all: its folder or a file of it cannot be written, a link or
// something other than a plain file stands at its path, another program holds its lock, or the
// system fails to read or write. The message is one line naming the file and what to do.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LocalStoreOptions {
    // How long opening and saving wait for another connection's lock before giving up.
    int busyTimeoutMs = 1000;
    // The SQLite VFS to use by name; null: the default. Tests inject faults through one.
    const char* vfs = nullptr;
};

// The durable key-value store: an ordered map of key -> Value in memory, saved to
// `<dir>/<name>.sqlite` (SQLite in WAL mode, synchronous=FULL), each value an AMF 3 BLOB.
//
// open() checks the file: one that SQLite opened and found damaged (no database, corrupt,
// failing the integrity check, of another table layout, or holding a value that does not
// decode) is renamed aside with its -wal and -shm files (a timestamp suffix; never deleted),
// and the store starts empty. A file that merely cannot be opened or written is no damage: it
// is left as it is and open() throws. Keys enumerate in byte order of their UTF-8 text.
//
// Nothing reaches the file before save(), which writes in one transaction: after a crash at
// any moment the file holds either the previous save or the new one. Values never reach the
// log (they are the player's progress); keys and paths may.
class LocalStore {
public:
    // Throws std::invalid_argument for a name that is empty or not a plain file name, and
    // StoreError when no store can be used there (a damaged file alone never throws, unless it
    // cannot be moved aside).
    static LocalStore open(const std::string& dir, const std::string& name,
                           const LocalStoreOptions& options = {});

    LocalStore(LocalStore&&) noexcept;
    LocalStore& operator=(LocalStore&&) noexcept;
    ~LocalStore();

    // Undefined when absent; the reference holds until the key is next set or erased.
    const Value& get(std::string_view key) const;
    bool has(std::string_view key) const;
    void set(const std::string& key, Value value);
    // False when the key was absent.
    bool erase(const std::string& key);
    void clear();
    std::vector<std::string> keys() const;
    size_t size() const { return entries_.size(); }
    const std::map<std::string, Value, std::less<>>& entries() const { return entries_; }

    // Writes changed keys and removes erased ones in one transaction. On failure (the outcome
    // of a failed commit is unknown) it rolls back where it can, logs, keeps the map as it
    // is, returns false, and the next save writes the whole record.
    bool save();
    // Why the last save failed (SQLite's words, such as "database or disk is full"); empty
    // after a save that succeeded.
    const std::string& saveError() const { return saveError_; }

    const std::string& path() const { return path_; }
    // Where open() moved a damaged file; nothing when the file was sound or new.
    const std::optional<std::string>& movedAside() const { return movedAside_; }

private:
    struct Db;
    LocalStore(std::string path, LocalStoreOptions options);

    void connect();
    void prepareSchema();
    void load();
    void disconnect(bool keepFilesAsTheyAre);
    std::string writeTransaction(
        const std::vector<std::pair<std::string, std::vector<uint8_t>>>& rows);

    std::string path_;
    std::optional<std::string> movedAside_;
    std::string saveError_;
    LocalStoreOptions options_;
    std::unique_ptr<Db> db_;
    std::map<std::string, Value, std::less<>> entries_;
    std::set<std::string, std::less<>> changed_;
    std::set<std::string, std::less<>> erased_;
    bool rewriteAll_ = false;
};

}  // namespace rt
