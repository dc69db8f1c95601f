/*
 * Reads and writes the named fields of the record kept by BaseSaveManager, giving each a typed
 * getter and setter. Getters of single values go through helpers that settle absent or mistyped
 * entries, and owned cards and help items share one sparse flag format. The volume setters also
 * push their value to the sound system. While the record is opened, newFile fills a fresh one,
 * update migrates an older one and dataSettings applies the result.
 */
#include "wq/save/SaveDataManager.h"

#include "Config.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/data/EventFlagManager.h"

namespace wq {

namespace {
// Person ids run 1..30; index 0 of the help counts is never used.
constexpr int kHelpCountSize = 31;
}  // namespace

// Called from this constructor's body, where the base is complete and virtual calls already reach
// the overrides of this class.
SaveDataManager::SaveDataManager(int version) { initialize(version); }

// The cast is unchecked: it relies on the base's single instance being a SaveDataManager. Null
// stays null.
SaveDataManager* SaveDataManager::instance() { return static_cast<SaveDataManager*>(BaseSaveManager::instance()); }

// With goodsId, for example, an absent key gives 0, while a stored value of the wrong type gives
// the -1 passed as tableDefault.
int SaveDataManager::intField(const char* key, int tableDefault) const {
    const rt::Value& v = get(key);
    return v.isUndefined() ? 0 : v.asInt(tableDefault);
}

// Absent volumes read as their defaults too: no number at all would reach the mixer as NaN.
double SaveDataManager::realField(const char* key, double tableDefault) const {
    return get(key).asDouble(tableDefault);
}

// volumeSwitch and notificationFlag pass true as their default, yet both read false when the key
// is absent; the default serves only a value of the wrong type.
bool SaveDataManager::boolField(const char* key, bool tableDefault) const {
    const rt::Value& v = get(key);
    return v.isUndefined() ? false : v.asBool(tableDefault);
}

// The list may be shorter than the range of valid numbers, so the index is checked first: with 5
// stored slots, index 7 reads as false, as does any negative index.
bool SaveDataManager::flagAt(const char* key, int index) const {
    const std::vector<bool> flags = get(key).asBoolSequence();
    return index >= 0 && index < static_cast<int>(flags.size()) && flags[index];
}

// Kept as a sparse array: only owned entries are stored, as the record always had it.
void SaveDataManager::setFlagAt(const char* key, int index, bool value) {
    // A negative index must stop here, because the casts below would turn -1 into slot 4294967295.
    if (index < 0) return;
    rt::Value v = get(key);
    // An absent field, or a value that is not an array, is replaced by an empty array, so whatever
    // it held before is dropped.
    if (!v.array()) v = rt::Value(rt::SparseArray{});
    if (value)
        v.array()->set(static_cast<uint32_t>(index), rt::Value(true));
    else
        v.array()->elements.erase(static_cast<uint32_t>(index));
    set(key, std::move(v));
}

double SaveDataManager::seVolume() const { return realField("seVolume", Config::START_SE_VOLUME); }
void SaveDataManager::setSeVolume(double v) {
    set("seVolume", rt::Value(v));
    // The getter is read back rather than passing v on, so the sound system gets exactly what the
    // record reports.
    vesk::SoundSystem::setSeVolume(seVolume());
}
double SaveDataManager::bgmVolume() const { return realField("bgmVolume", Config::START_BGM_VOLUME); }
void SaveDataManager::setBgmVolume(double v) {
    set("bgmVolume", rt::Value(v));
    vesk::SoundSystem::setBgmVolume(bgmVolume());
}
double SaveDataManager::voiceVolume() const { return realField("voiceVolume", Config::START_VOICE_VOLUME); }
void SaveDataManager::setVoiceVolume(double v) {
    set("voiceVolume", rt::Value(v));
    vesk::SoundSystem::setVoiceVolume(voiceVolume());
}
bool SaveDataManager::volumeSwitch() const { return boolField("volumeSwitch", true); }
void SaveDataManager::setVolumeSwitch(bool v) { set("volumeSwitch", rt::Value(v)); }
bool SaveDataManager::gachaArray(int number) const { return flagAt("gachaArray", number); }
void SaveDataManager::setGachaArray(int number, bool owned) { setFlagAt("gachaArray", number, owned); }
int SaveDataManager::coin() const { return intField("coin", Config::INIT_COIN); }
void SaveDataManager::setCoin(int v) { set("coin", rt::Value(v)); }
void SaveDataManager::clearGachaArray() { set("gachaArray", rt::Value(rt::SparseArray{})); }
bool SaveDataManager::helpItem(int id) const { return flagAt("helpItem", id); }
void SaveDataManager::clearHelpItem() { set("helpItem", rt::Value(rt::SparseArray{})); }

std::vector<int> SaveDataManager::helpItemIds() const {
    const std::vector<bool> slots = get("helpItem").asBoolSequence();
    std::vector<int> owned;
    // The position in the list is the item id, so slots 2 and 5 set give {2, 5}.
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) owned.push_back(static_cast<int>(i));
    return owned;
}
void SaveDataManager::setHelpItem(int id, bool owned) { setFlagAt("helpItem", id, owned); }
int SaveDataManager::babaModule() const { return intField("babaModule", 0); }
void SaveDataManager::setBabaModule(int v) { set("babaModule", rt::Value(v)); }
int SaveDataManager::date() const { return intField("date", -1); }
void SaveDataManager::setDate(int v) { set("date", rt::Value(v)); }
int SaveDataManager::goodsId() const { return intField("goodsId", -1); }
void SaveDataManager::setGoodsId(int v) { set("goodsId", rt::Value(v)); }

std::vector<int> SaveDataManager::helpCount() const {
    const std::vector<int32_t> stored = get("helpCount").asIntSequence();
    std::vector<int> counts(stored.begin(), stored.end());
    // A shorter or empty list is padded with zeros to 31 entries, so person ids up to 30 can be
    // used as an index. A longer list keeps its length.
    if (counts.size() < kHelpCountSize) counts.resize(kHelpCountSize, 0);
    return counts;
}

void SaveDataManager::setHelpCount(const std::vector<int>& counts) {
    rt::IntVector v;
    v.items.assign(counts.begin(), counts.end());
    set("helpCount", rt::Value(std::move(v)));
}

std::vector<bool> SaveDataManager::eventFlag() const { return get("eventFlag").asBoolSequence(); }
void SaveDataManager::setEventFlag(const std::vector<bool>& flags) { set("eventFlag", rt::Value::boolVector(flags)); }
bool SaveDataManager::notificationFlag() const { return boolField("notificationFlag", true); }
void SaveDataManager::setNotificationFlag(bool v) { set("notificationFlag", rt::Value(v)); }
int SaveDataManager::peopleNum() const { return intField("peopleNum", 0); }
void SaveDataManager::setPeopleNum(int v) { set("peopleNum", rt::Value(v)); }

void SaveDataManager::newFile(int version) {
    // The base sets up its part first; the setters below then write this game's starting values
    // over it. The three volume setters reach the sound system at once.
    BaseSaveManager::newFile(version);
    setSeVolume(Config::START_SE_VOLUME);
    setBgmVolume(Config::START_BGM_VOLUME);
    setVoiceVolume(Config::START_VOICE_VOLUME);
    clearGachaArray();  // NETA_NUM empty slots: nothing owned
    setCoin(Config::INIT_COIN);
    setVolumeSwitch(true);
    clearHelpItem();
    setBabaModule(0);
    setDate(-1);
    setGoodsId(-1);
    setHelpCount(std::vector<int>(kHelpCountSize, 0));
    // A fresh record has a single event flag raised, FIRST_LAUNCH.
    std::vector<bool> flags(EventFlagManager::MAX, false);
    flags[EventFlagManager::FIRST_LAUNCH] = true;
    setEventFlag(flags);
    setNotificationFlag(true);
    setPeopleNum(0);
}

void SaveDataManager::update(int oldVersion, int newVersion) {
    BaseSaveManager::update(oldVersion, newVersion);
    // Only a record of version 0 is changed here; any other keeps the peopleNum it has stored.
    if (oldVersion == 0) setPeopleNum(0);
}

void SaveDataManager::dataSettings() {
    BaseSaveManager::dataSettings();
    // A loaded list may come back as a generic sequence: store it as booleans again.
    setEventFlag(eventFlag());
    EventFlagManager::checkExpand();
    // The stored volumes have to be handed over here, since loading a record does not go through
    // the setters that would do it.
    vesk::SoundSystem::setSeVolume(seVolume());
    vesk::SoundSystem::setBgmVolume(bgmVolume());
    vesk::SoundSystem::setVoiceVolume(voiceVolume());
    // The switch mutes through the main volume alone, so the three separate volumes keep their
    // settings for when sound is turned on again.
    vesk::SoundSystem::setMainVolume(volumeSwitch() ? 1 : 0);
}

}  // namespace wq
