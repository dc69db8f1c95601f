#include "runtime/store/LocalStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>

#include "runtime/platform/Log.h"
#include "runtime/store/Amf3Reader.h"
#include "runtime/store/Amf3Writer.h"
#include "runtime/store/DataFile.h"
#include "runtime/time/TimeStamp.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// "rtKV": marks the file as this store, so a foreign database at our path is not mistaken for
// an empty store.
constexpr int kApplicationId = 0x72744B56;
constexpr int kLayoutVersion = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID";
// The full check: on the game's record it costs about 18 us against 15 us for quick_check
// (bench/store), both small beside the rest of opening, and it also checks key order and
// NOT NULL constraints.
constexpr const char* kCheck = "PRAGMA integrity_check";

// SQLite read the file and found it damaged; open() moves it aside and starts afresh.
struct Unusable {
    std::string reason;
};

// Codes that say the file is damaged or no database of ours. Anything else (cannot open,
// permission denied, read-only, a busy lock, an I/O error, a disk that is full) says nothing
// against the file, which stays put.
bool meansDamage(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT: return true;
        default: return false;
    }
}

std::string utcStamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return fileStamp(static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()),
                     TimeZone::Utc);
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

std::string cannotOpen(const std::string& path, const std::string& why) {
    return "cannot open the store " + path + ": " + why;
}

// 0, or why this process may not use `path` so.
int accessError(const std::string& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

// What keeps this process from using the store at `path`, in words the player can act on:
// checked before SQLite touches anything, so such a store is left exactly as it was. SQLite
// would follow a link (and write its journal beside the target) and could block on a FIFO.
std::optional<std::string> accessProblem(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    if (int err = accessError(dir, W_OK | X_OK))
        return "its folder " + dir + " cannot be written (" + std::strerror(err) +
               "); make the folder writable for this user";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string file = path + suffix;
        const std::string name = *suffix ? file : "it";
        switch (DataFile::kindOf(file)) {
            case DataFile::Kind::Missing: break;
            case DataFile::Kind::Link:
                return name + " is a symbolic link, which the store never follows; put the file itself there";
            case DataFile::Kind::Other: return name + " is not a regular file; move it out of the way";
            case DataFile::Kind::Regular:
                if (int err = accessError(file, R_OK | W_OK))
                    return name + " is read-only for this user (" + std::strerror(err) +
                           "); check its permissions and owner (a run with sudo can leave it owned by root)";
                break;
        }
    }
    return std::nullopt;
}

// Renames the damaged file and its companions to `<path>.unusable-<UTC time>[-n]`; SQLite
// finds the companions of the renamed file by the same suffixes, so it can still be opened to
// look into.
std::string moveAside(const std::string& path, const std::string& reason) {
    std::string base = path + ".unusable-" + utcStamp();
    std::string target = base;
    for (int n = 2; exists(target) || exists(target + "-wal") || exists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);
    auto cannotMove = [&](const std::string& file, const std::error_code& ec) {
        return StoreError(cannotOpen(path, "it is damaged (" + reason + ") and " + file +
                                               " cannot be moved aside (" + ec.message() +
                                               "); make its folder writable"));
    };
    std::error_code ec;
    if (exists(path)) {
        fs::rename(path, target, ec);
        if (ec) throw cannotMove(path, ec);
    }
    for (const char* suffix : kCompanions) {
        if (!exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) throw cannotMove(path + suffix, ec);
    }
    return target;
}

}  // namespace

struct LocalStore::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool walWasThere = false;
    bool keepFilesAsTheyAre = false;

    ~Db() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        // A damaged file is kept as it was found: no checkpoint folds its WAL into it. A WAL
        // that only this connection made is empty, and closing removes it as usual.
        if (keepFilesAsTheyAre && walWasThere)
            sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(handle);
    }

    std::string message() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

    // Throws Unusable or StoreError for a failed step of opening; `why` replaces SQLite's
    // latest message when that no longer tells of this failure.
    void check(int rc, const std::string& path, const char* doing, const std::string& why = {}) const {
        if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
        std::string what = std::string(doing) + ": " + (why.empty() ? message() : why);
        if (meansDamage(rc)) throw Unusable{what};
        throw StoreError(cannotOpen(path, accessProblem(path).value_or(what)));
    }

    // Runs `sql` and hands each row's first column, as text, to `row`.
    void query(const char* sql, const std::string& path,
               const std::function<void(const char*)>& row) {
        sqlite3_stmt* stmt = nullptr;
        check(sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr), path, sql);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            row(text ? text : "");
        }
        sqlite3_finalize(stmt);
        check(rc, path, sql);
    }

    // The message of the last failed exec() or run().
    std::string lastError;

    int exec(const char* sql) {
        int rc = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) lastError = message();
        return rc;
    }

    // Steps a prepared statement to its end and makes it ready for the next use.
    int run(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) lastError = message();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
};

LocalStore::LocalStore(std::string path, LocalStoreOptions options)
    : path_(std::move(path)), options_(options) {}
LocalStore::LocalStore(LocalStore&&) noexcept = default;
LocalStore& LocalStore::operator=(LocalStore&&) noexcept = default;
LocalStore::~LocalStore() = default;

LocalStore LocalStore::open(const std::string& dir, const std::string& name,
                            const LocalStoreOptions& options) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw std::invalid_argument("store name '" + name + "' is not a plain file name");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw StoreError("cannot create the store directory " + dir + ": " + ec.message());

    LocalStore store((fs::path(dir) / (name + ".sqlite")).string(), options);
    if (auto problem = accessProblem(store.path_)) throw StoreError(cannotOpen(store.path_, *problem));
    try {
        store.connect();
        store.load();
        return store;
    } catch (const Unusable& bad) {
        store.disconnect(true);
        store.entries_.clear();
        if (!exists(store.path_)) throw StoreError(cannotOpen(store.path_, bad.reason));
        store.movedAside_ = moveAside(store.path_, bad.reason);
        Log::write("LocalStore: " + store.path_ + " is unusable (" + bad.reason + "); moved it to " +
                   *store.movedAside_ + " and started an empty store");
    }
    try {
        store.connect();
    } catch (const Unusable& bad) {
        throw StoreError("cannot make a fresh store at " + store.path_ + ": " + bad.reason);
    }
    return store;
}

// The file is checked before anything is written to it, so a damaged or foreign file is moved
// aside as it was found. Settings that hold per connection are set on every open: WAL keeps the
// last commit intact through a crash, and FULL syncs the WAL at every commit, so a save that
// returned true survives a power cut too.
void LocalStore::connect() {
    db_ = std::make_unique<Db>();
    db_->walWasThere = exists(path_ + "-wal");
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    db_->check(sqlite3_open_v2(path_.c_str(), &db_->handle, flags, options_.vfs), path_, "open");
    sqlite3_extended_result_codes(db_->handle, 1);
    sqlite3_busy_timeout(db_->handle, options_.busyTimeoutMs);

    std::string firstProblem;
    db_->query(kCheck, path_, [&](const char* line) {
        if (firstProblem.empty()) firstProblem = line;
    });
    if (firstProblem != "ok") throw Unusable{"integrity check: " + firstProblem};
    // SQLite falls back to reading a file it cannot write; the player's file is not damaged.
    if (sqlite3_db_readonly(db_->handle, "main") == 1)
        throw StoreError(cannotOpen(
            path_, accessProblem(path_).value_or("SQLite can only read it; check its permissions and owner")));
    prepareSchema();

    std::string mode;
    db_->query("PRAGMA journal_mode=WAL", path_, [&](const char* m) { mode = m; });
    if (mode != "wal")
        Log::write("LocalStore: " + path_ + " runs in journal mode '" + mode + "', not WAL");
    db_->check(db_->exec("PRAGMA synchronous=FULL"), path_, "PRAGMA synchronous=FULL");
    db_->check(sqlite3_prepare_v2(db_->handle,
                                  "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                                  "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                  -1, &db_->upsert, nullptr),
               path_, "prepare the row update");
    db_->check(sqlite3_prepare_v2(db_->handle, "DELETE FROM entries WHERE key = ?1", -1,
                                  &db_->remove, nullptr),
               path_, "prepare the row removal");
}

// A file with no schema at all is a new store; anything else must be exactly ours.
void LocalStore::prepareSchema() {
    std::string applicationId, version, objects, table;
    db_->query("PRAGMA application_id", path_, [&](const char* v) { applicationId = v; });
    db_->query("PRAGMA user_version", path_, [&](const char* v) { version = v; });
    db_->query("SELECT count(*) FROM sqlite_schema", path_, [&](const char* v) { objects = v; });
    if (objects == "0" && applicationId == "0" && version == "0") {
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                                   "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(kLayoutVersion) +
                                   "; COMMIT";
        int rc = db_->exec(create.c_str());
        if (rc != SQLITE_OK) {
            // The failure's own words: a rollback that finds no transaction left would replace them.
            const std::string why = db_->lastError;
            db_->exec("ROLLBACK");
            db_->check(rc, path_, "create the table", why);
        }
        Log::write("LocalStore: created a new store at " + path_);
        return;
    }
    if (applicationId != std::to_string(kApplicationId))
        throw Unusable{"not a store of this runtime (application id " + applicationId + ")"};
    if (version != std::to_string(kLayoutVersion))
        throw Unusable{"unknown layout version " + version};
    db_->query("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", path_,
               [&](const char* sql) { table = sql; });
    if (table != kCreateTable)
        throw Unusable{"the table 'entries' is missing or has another shape"};
}

void LocalStore::load() {
    sqlite3_stmt* stmt = nullptr;
    db_->check(
        sqlite3_prepare_v2(db_->handle, "SELECT key, value FROM entries", -1, &stmt, nullptr),
        path_, "read the rows");
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, &sqlite3_finalize);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!text) throw Unusable{"a row without a key"};
        std::string key(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        if (sqlite3_column_type(stmt, 1) != SQLITE_BLOB)
            throw Unusable{"the value of '" + key + "' is no BLOB"};
        const auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, 1));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, 1));
        try {
            entries_.insert_or_assign(std::move(key), Amf3Reader::decode({blob, size}));
        } catch (const Amf3Error& e) {
            throw Unusable{"the value of '" + key + "' does not decode: " + e.what()};
        }
    }
    db_->check(rc, path_, "read the rows");
}

void LocalStore::disconnect(bool keepFilesAsTheyAre) {
    if (db_) db_->keepFilesAsTheyAre = keepFilesAsTheyAre;
    db_.reset();
}

const Value& LocalStore::get(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? Value::undefined() : it->second;
}

bool LocalStore::has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void LocalStore::set(const std::string& key, Value value) {
    entries_.insert_or_assign(key, std::move(value));
    changed_.insert(key);
    erased_.erase(key);
}

bool LocalStore::erase(const std::string& key) {
    if (entries_.erase(key) == 0) return false;
    changed_.erase(key);
    erased_.insert(key);
    return true;
}

void LocalStore::clear() {
    entries_.clear();
    changed_.clear();
    erased_.clear();
    rewriteAll_ = true;
}

std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) out.push_back(entry.first);
    return out;
}

bool LocalStore::save() {
    // Encoded before the transaction begins: a value that cannot be encoded leaves the file alone.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> rows;
    const std::string* current = nullptr;
    try {
        if (rewriteAll_) {
            for (const auto& [key, value] : entries_) {
                current = &key;
                rows.emplace_back(key, Amf3Writer::encode(value));
            }
        } else {
            for (const auto& key : changed_) {
                current = &key;
                rows.emplace_back(key, Amf3Writer::encode(entries_.at(key)));
            }
        }
    } catch (const std::exception& e) {
        saveError_ = "the value of '" + *current + "' cannot be encoded (" + e.what() + ")";
        Log::write("LocalStore: save of " + path_ + " failed: " + saveError_);
        return false;
    }

    std::string failure = writeTransaction(rows);
    if (failure.empty()) {
        changed_.clear();
        erased_.clear();
        rewriteAll_ = false;
        saveError_.clear();
        return true;
    }
    if (!sqlite3_get_autocommit(db_->handle)) db_->exec("ROLLBACK");
    rewriteAll_ = true;
    saveError_ = failure;
    Log::write("LocalStore: save of " + path_ + " failed (" + failure +
               "); the record stays in memory and the next save writes all of it");
    return false;
}

// Returns what failed, or nothing.
std::string LocalStore::writeTransaction(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& rows) {
    auto failed = [&](const char* step) { return std::string(step) + ": " + db_->lastError; };
    if (db_->exec("BEGIN IMMEDIATE") != SQLITE_OK) return failed("BEGIN");
    if (rewriteAll_) {
        if (db_->exec("DELETE FROM entries") != SQLITE_OK) return failed("DELETE");
    } else {
        for (const auto& key : erased_) {
            sqlite3_bind_text(db_->remove, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            if (db_->run(db_->remove) != SQLITE_OK) return failed("DELETE");
        }
    }
    for (const auto& [key, blob] : rows) {
        sqlite3_bind_text(db_->upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(db_->upsert, 2, blob.data(), static_cast<int>(blob.size()),
                          SQLITE_STATIC);
        if (db_->run(db_->upsert) != SQLITE_OK) return failed("INSERT");
    }
    if (db_->exec("COMMIT") != SQLITE_OK) return failed("COMMIT");
    return {};
}

}  // namespace rt
