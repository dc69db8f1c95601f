/*
 * Keeps one named record in a local store and gives typed access to it. initialize() is the entry:
 * load() opens the store, first moving in a legacy save file if one exists, and then the record is
 * either brought up to the given version or filled with first-run values. Changes go through
 * object(), which needs the open store, and save() writes them out. The import deletes the legacy
 * file only after its data has been stored.
 */
#include "veskapplib/save/BaseSaveManager.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Platform.h"
#include "runtime/store/DataFile.h"
#include "runtime/time/Clock.h"
#include "veskapplib/app/AppInfo.h"
#include "vesktoolbox/file/SaveSystem.h"

namespace vesk {

namespace {
// The manager constructed last. A destructor clears this only if it still points to the dying
// object, so destroying an older manager leaves the newer one in place.
BaseSaveManager* current = nullptr;

// Beside a legacy file that was imported but could not be deleted: the digest of the imported
// bytes, so that file is never imported again over the progress made since.
std::string markerPath() {
    return SaveSystem::pathOf(std::string(BaseSaveManager::LEGACY_FILE) + ".imported");
}

// FNV-1a (64 bits) and the length: the marker only has to tell the imported file from another
// record, not withstand forgery.
std::vector<uint8_t> digestOf(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    char text[64];
    // The text has at most 8 + 16 + 1 + 20 + 1 = 46 characters, so it fits the buffer and n is its
    // full length without the terminator. Empty input gives "fnv1a64 cbf29ce484222325 0" and a
    // newline.
    const int n = std::snprintf(text, sizeof text, "fnv1a64 %016llx %zu\n",
                                static_cast<unsigned long long>(hash), bytes.size());
    return {text, text + n};
}

bool importedBefore(const std::vector<uint8_t>& digest) {
    std::vector<uint8_t> marker;
    // A marker that is absent, unreadable or different counts as not imported. The 256-byte limit
    // is ample for the short text of digestOf().
    return rt::DataFile::kindOf(markerPath()) == rt::DataFile::Kind::Regular &&
           !rt::DataFile::read(markerPath(), 256, marker) && marker == digest;
}

void removeMarker() {
    // Having no marker is the normal case and must not log a warning.
    if (rt::DataFile::kindOf(markerPath()) == rt::DataFile::Kind::Missing) return;
    if (auto error = rt::DataFile::remove(markerPath())) rt::Log::warn(*error);
}
}  // namespace

BaseSaveManager::BaseSaveManager(std::string saveDataName) : saveDataName_(std::move(saveDataName)) {
    current = this;
}

BaseSaveManager::~BaseSaveManager() {
    if (current == this) current = nullptr;
}

BaseSaveManager* BaseSaveManager::instance() { return current; }

rt::LocalStore& BaseSaveManager::object() {
    if (!store_) throw std::logic_error("the save record is used before it was initialised");
    return *store_;
}

void BaseSaveManager::openStore() {
    // load() calls this again after an import that returned false, when the store is already open.
    if (store_) return;
    store_.emplace(rt::LocalStore::open(SaveSystem::directory(), saveDataName_));
    if (const auto& aside = store_->movedAside()) {
        const std::string message = "The save data " + store_->path() +
                                    " was damaged and could not be read; it is kept unchanged as " + *aside +
                                    ", and the game starts with a new record.";
        rt::Log::warn(message);
        rt::Runtime::current().platform().alert(message);
    }
}

void BaseSaveManager::initialize(int version) {
    if (load()) {
        typeConversion();
        // With a record at 2 and version 3, update(2, 3) runs, then 3 is stamped and saved. The
        // number is set after update(), so an exception there leaves the old one. A record at the
        // same or a higher version is not touched.
        if (saveFileVersion() < version) {
            update(saveFileVersion(), version);
            setSaveFileVersion(version);
            save();
        }
    } else {
        newFile(version);
    }
    dataSettings();
}

const rt::Value& BaseSaveManager::get(const char* key) const {
    // Reads before the store is open yield undefined, so the typed getters return their fallbacks,
    // while object() and therefore set() throw.
    return store_ ? store_->get(key) : rt::Value::undefined();
}

void BaseSaveManager::set(const char* key, rt::Value v) { object().set(key, std::move(v)); }

int BaseSaveManager::getInt(const char* key, int fallback) const { return get(key).asInt(fallback); }
double BaseSaveManager::getReal(const char* key, double fallback) const { return get(key).asDouble(fallback); }
bool BaseSaveManager::getBool(const char* key, bool fallback) const { return get(key).asBool(fallback); }
std::string BaseSaveManager::getText(const char* key) const { return get(key).asString(); }

std::string BaseSaveManager::appVersion() const { return getText("appVersion"); }
void BaseSaveManager::setAppVersion(const std::string& v) { set("appVersion", rt::Value(v)); }
int BaseSaveManager::saveFileVersion() const { return getInt("saveFileVersion"); }
void BaseSaveManager::setSaveFileVersion(int v) { set("saveFileVersion", rt::Value(v)); }
// NaN marks a missing date and keeps it apart from a real 0; it is unequal even to itself, so test
// it with std::isnan.
double BaseSaveManager::quitDate() const { return getReal("quitDate", std::numeric_limits<double>::quiet_NaN()); }
void BaseSaveManager::setQuitDate(double ms) { set("quitDate", rt::Value(ms)); }
std::string BaseSaveManager::configXML() const { return getText("configXML"); }
void BaseSaveManager::setConfigXML(const std::string& xml) { set("configXML", rt::Value::xml(xml)); }
bool BaseSaveManager::gamesSignIn() const { return getBool("gamesSignIn"); }
void BaseSaveManager::setGamesSignIn(bool v) { set("gamesSignIn", rt::Value(v)); }

void BaseSaveManager::newFile(int version) {
    setAppVersion(AppInfo::getVersionNumber().value_or(""));
    setSaveFileVersion(version);
    setQuitDate(rt::Runtime::current().clock().epochMs());
    setGamesSignIn(false);
}

bool BaseSaveManager::save() {
    rt::Log::write("セーブ実行");
    lastSaveFailed_ = !object().save();
    if (lastSaveFailed_)
        rt::Log::warn("the record could not be saved to " + store_->path() + " (" +
                      store_->saveError() + "); it stays in memory and the next save writes all of it");
    return !lastSaveFailed_;
}

void BaseSaveManager::setLegacyFilesAside() {
    for (const std::string& name : {std::string(LEGACY_FILE), std::string(SaveSystem::BACKUP_NAME) + LEGACY_FILE}) {
        // Missing, or no plain file: that was named when it was read, and stays as it is.
        if (rt::DataFile::kindOf(SaveSystem::pathOf(name)) != rt::DataFile::Kind::Regular) continue;
        std::string keptAs;
        if (auto error = SaveSystem::keepAside(name, keptAs))
            rt::Log::warn(name + " could not be read, not even from its backup, and " + *error);
        else
            rt::Log::warn(SaveSystem::pathOf(name) + " could not be read, not even from its backup; kept it as " +
                          keptAs);
    }
}

bool BaseSaveManager::importLegacyFile() {
    rt::Log::write("ファイルデータが見つかったので、" + saveDataName_ + " に変換します");
    openStore();
    std::vector<uint8_t> bytes;
    // The raw bytes are fetched too, because the digest is taken over them and not over the parsed
    // value.
    const std::optional<rt::Value> legacy = SaveSystem::load(LEGACY_FILE, &bytes);
    if (!legacy) {
        // Deleting the player's only copy would lose it; it goes aside and the start goes on
        // as if there were none.
        setLegacyFilesAside();
        return false;
    }
    const std::string file = SaveSystem::pathOf(LEGACY_FILE);
    const std::vector<uint8_t> digest = digestOf(bytes);
    if (importedBefore(digest)) {
        const auto problem = SaveSystem::del(LEGACY_FILE);
        // The marker may go only once the file is gone; while the file stays, the marker is what
        // stops a second import.
        if (!problem) removeMarker();
        rt::Log::warn(file + " was imported before (" + markerPath() +
                      " holds its digest), so it is not imported again" +
                      (problem ? "; it still cannot be deleted (" + *problem + ")" : "; deleted it now"));
        return false;
    }

    // Legacy values overwrite store entries of the same name; other entries stay.
    for (const auto& [key, value] : legacy->object()->members) store_->set(key, value);
    // Until the record is in the store, the legacy files are its only copy.
    if (!save())
        throw rt::StoreError("cannot store the record of " + file + " in " + store_->path() + " (" +
                             store_->saveError() + "); " + file +
                             " and its backup are kept: free some disk space or check the folder, then start again");
    if (auto problem = SaveSystem::del(LEGACY_FILE)) {
        if (auto error = rt::DataFile::write(markerPath(), digest))
            throw rt::StoreError("imported " + file + " into " + store_->path() + ", but it cannot be deleted (" +
                                 *problem + ") nor marked as imported (" + *error +
                                 "); the next start would import it again over newer progress: make the folder "
                                 "writable, then start again");
        rt::Log::warn("imported " + file + " into " + store_->path() + ", but it cannot be deleted (" + *problem +
                      "); " + markerPath() + " holds its digest, so it is not imported again");
    } else {
        // The file is gone, so a marker left by an earlier failed deletion has nothing more to
        // guard.
        removeMarker();
    }
    return true;
}

bool BaseSaveManager::load() {
    // A false result covers both an unreadable file and one imported before; either way the start
    // goes on with what the store already holds.
    if (SaveSystem::exist(LEGACY_FILE) && importLegacyFile()) return true;
    openStore();
    // An empty store means there is no record yet: returning false makes initialize() call
    // newFile().
    if (store_->size() == 0) {
        rt::Log::write(saveDataName_ + " ロード失敗");
        return false;
    }
    rt::Log::write(saveDataName_ + " ロード成功");
    dataTrace();
    return true;
}

void BaseSaveManager::clear() {
    // Read before the store is cleared, which erases this entry too; newFile() then stamps the
    // fresh record with the same version.
    const int version = saveFileVersion();
    object().clear();
    newFile(version);
}

void BaseSaveManager::dataTrace() {
    rt::Log::write("--------セーブデータ出力--------");
    for (const auto& [key, value] : object().entries()) rt::Log::write(key + " = " + value.toString());
    rt::Log::write("--------------------------------");
}

}  // namespace vesk
