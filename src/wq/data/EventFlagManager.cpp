/*
 * Reads and writes single flags in the save record's list. Changes are made on a copy, which
 * reaches the record only through setEventFlag.
 */
#include "wq/data/EventFlagManager.h"

#include "wq/save/SaveDataManager.h"

namespace wq {

void EventFlagManager::setFlag(int flag, bool value) {
    if (flag < 0) return;
    auto& record = *SaveDataManager::instance();
    std::vector<bool> flags = record.eventFlag();
    // Setting flag 7 in a list of 3 grows it to 8, with flags 3 to 6 false.
    if (flag >= static_cast<int>(flags.size())) flags.resize(flag + 1, false);
    flags[flag] = value;
    record.setEventFlag(flags);
}

bool EventFlagManager::getFlag(int flag) {
    const std::vector<bool> flags = SaveDataManager::instance()->eventFlag();
    return flag >= 0 && flag < static_cast<int>(flags.size()) && flags[flag];
}

void EventFlagManager::checkExpand() {
    auto& record = *SaveDataManager::instance();
    std::vector<bool> flags = record.eventFlag();
    // A longer list is kept whole, never cut to MAX.
    if (flags.size() >= MAX) return;
    flags.resize(MAX, false);
    record.setEventFlag(flags);
}

}  // namespace wq
