#include "veskapplib/save/BaseSaveManager.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "runtime/Runtime.h"
#include "runtime/platform/Log.h"
#include "runtime/time/Clock.h"
#include "runtime/time/TimeStamp.h"
#include "veskapplib/app/AppInfo.h"
#include "vesktoolbox/file/SaveSystem.h"

namespace vesk {

namespace {
BaseSaveManager* current = nullptr;
}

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
    if (!store_) store_.emplace(rt::LocalStore::open(SaveSystem::directory(), saveDataName_));
}

void BaseSaveManager::initialize(int version) {
    if (load()) {
        typeConversion();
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

void BaseSaveManager::save() {
    rt::Log::write("セーブ実行");
    object().save();
}

void BaseSaveManager::setLegacyFilesAside() {
    namespace fs = std::filesystem;
    const std::string stamp = rt::fileStamp(rt::Runtime::current().clock().epochMs());
    for (const std::string& name : {std::string(LEGACY_FILE), std::string(SaveSystem::BACKUP_NAME) + LEGACY_FILE}) {
        const fs::path from = fs::path(SaveSystem::directory()) / name;
        if (!fs::exists(from)) continue;
        const fs::path to = from.string() + ".unreadable-" + stamp;
        std::error_code ec;
        fs::rename(from, to, ec);
        rt::Log::write(name + " could not be read, not even from its backup; kept as " + to.string());
    }
}

bool BaseSaveManager::load() {
    if (SaveSystem::exist(LEGACY_FILE)) {
        rt::Log::write("ファイルデータが見つかったので、" + saveDataName_ + " に変換します");
        openStore();
        if (auto legacy = SaveSystem::load(LEGACY_FILE)) {
            for (const auto& [key, value] : legacy->object()->members) store_->set(key, value);
            save();
            SaveSystem::del(LEGACY_FILE);
            return true;
        }
        // Deleting the player's only copy would lose it; it goes aside and the start goes on
        // as if there were none.
        setLegacyFilesAside();
    }
    openStore();
    if (store_->size() == 0) {
        rt::Log::write(saveDataName_ + " ロード失敗");
        return false;
    }
    rt::Log::write(saveDataName_ + " ロード成功");
    dataTrace();
    return true;
}

void BaseSaveManager::clear() {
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
