#pragma once

#include <vector>

#include "veskapplib/save/BaseSaveManager.h"

namespace wq {

// The game's record: progress and settings over the store "saveData". Every other part reads
// and writes progress through it.
class SaveDataManager : public vesk::BaseSaveManager {
public:
    // Opens the record at once (the hooks below fill, migrate and apply it).
    explicit SaveDataManager(int version);

    // Null until the record exists.
    static SaveDataManager* instance();

    // The three volumes are passed on to the sound system as they are stored.
    double seVolume() const;
    void setSeVolume(double v);
    double bgmVolume() const;
    void setBgmVolume(double v);
    double voiceVolume() const;
    void setVoiceVolume(double v);
    // Only stored: the switch button sets the sound system's main volume itself.
    bool volumeSwitch() const;
    void setVolumeSwitch(bool v);
    // Owned cards by number 1..NETA_NUM; a missing slot is not owned.
    bool gachaArray(int number) const;
    void setGachaArray(int number, bool owned);
    // No card owned.
    void clearGachaArray();
    int coin() const;
    void setCoin(int v);
    // Owned help items by id 1..18; a missing entry is not owned.
    bool helpItem(int id) const;
    void setHelpItem(int id, bool owned);
    // The ids of the owned items, ascending.
    std::vector<int> helpItemIds() const;
    // No item owned.
    void clearHelpItem();
    int babaModule() const;
    void setBabaModule(int v);
    // Day of the month the shop item was last chosen; -1 never.
    int date() const;
    void setDate(int v);
    int goodsId() const;
    void setGoodsId(int v);
    // Help counts by person id, index 0 unused.
    std::vector<int> helpCount() const;
    void setHelpCount(const std::vector<int>& counts);
    std::vector<bool> eventFlag() const;
    void setEventFlag(const std::vector<bool>& flags);
    bool notificationFlag() const;
    void setNotificationFlag(bool v);
    int peopleNum() const;
    void setPeopleNum(int v);

protected:
    void newFile(int version) override;
    void update(int oldVersion, int newVersion) override;
    void dataSettings() override;

private:
    // A value of the wrong type (an imported text where a number belongs) reads as the field's
    // default; an absent key reads as 0 or false (a real as its default).
    int intField(const char* key, int tableDefault) const;
    double realField(const char* key, double tableDefault) const;
    bool boolField(const char* key, bool tableDefault) const;
    bool flagAt(const char* key, int index) const;
    void setFlagAt(const char* key, int index, bool value);
};

}  // namespace wq
