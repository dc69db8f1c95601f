#include "veskapplib/save/BaseSaveManager.h"

namespace vesk {

namespace {
BaseSaveManager* current = nullptr;
}

BaseSaveManager::BaseSaveManager() { current = this; }

BaseSaveManager::~BaseSaveManager() {
    if (current == this) current = nullptr;
}

BaseSaveManager* BaseSaveManager::instance() { return current; }

}  // namespace vesk
