#pragma once

#include <optional>
#include <string>

#include "runtime/store/LocalStore.h"

namespace vesk {

// The owner of the save record, held in the persistent store "saveData". Made in two phases:
// construct, then initialize(version), so the hooks reach the game's record class.
class BaseSaveManager {
public:
    static constexpr const char* LEGACY_FILE = "save.dat";

    explicit BaseSaveManager(std::string saveDataName = "saveData");
    virtual ~BaseSaveManager();
    BaseSaveManager(const BaseSaveManager&) = delete;
    BaseSaveManager& operator=(const BaseSaveManager&) = delete;

    // Null until a save manager exists.
    static BaseSaveManager* instance();

    // Opens the record: imports a legacy file, or loads the store (converting, checking the
    // version and migrating), or fills a fresh record; then applies its settings. Throws
    // rt::StoreError (one line naming the file) when the store cannot be used or a legacy
    // record cannot be imported without risk to it; the player's files are then kept as found.
    void initialize(int version);

    // The data map (field name to value).
    rt::LocalStore& object();
    const std::string& saveDataName() const { return saveDataName_; }

    std::string appVersion() const;
    void setAppVersion(const std::string& v);
    // Absent reads as 0.
    int saveFileVersion() const;
    void setSaveFileVersion(int v);
    // Milliseconds since the Unix epoch; NaN when absent.
    double quitDate() const;
    void setQuitDate(double msSinceEpoch);
    std::string configXML() const;
    void setConfigXML(const std::string& xml);
    bool gamesSignIn() const;
    void setGamesSignIn(bool v);

    // Writes the trace line and flushes the whole store to persistent storage. False (after a
    // warning naming the store file) when that failed; the record stays in memory.
    bool save();
    // Whether the most recent save failed.
    bool lastSaveFailed() const { return lastSaveFailed_; }
    bool load();
    // Erases every key, then fills a fresh record of the same layout version (written at the
    // next save).
    void clear();
    // The debug listing of the record.
    void dataTrace();

protected:
    virtual void newFile(int version);
    virtual void typeConversion() {}
    virtual void update(int /*oldVersion*/, int /*newVersion*/) {}
    virtual void dataSettings() {}

    // Absent or of another type: the fallback.
    int getInt(const char* key, int fallback = 0) const;
    double getReal(const char* key, double fallback) const;
    bool getBool(const char* key, bool fallback = false) const;
    std::string getText(const char* key) const;
    const rt::Value& get(const char* key) const;
    void set(const char* key, rt::Value v);

private:
    // Opens the store; a damaged one was moved aside, and the player is told where it is kept.
    void openStore();
    // True when the legacy file's record went into the store.
    bool importLegacyFile();
    // A legacy file that yields nothing, even from its backup, is kept aside, not deleted.
    void setLegacyFilesAside();

    std::string saveDataName_;
    std::optional<rt::LocalStore> store_;
    bool lastSaveFailed_ = false;
};

}  // namespace vesk
