#pragma once

#include <any>
#include <stdexcept>
#include <string>

namespace vesk {

// A scene's start parameter as the type the scene needs. Anything else is the caller's mistake,
// refused with the scene and what it needs, e.g. "ItemDetailScene: start needs an item id (int)".
template <class T>
const T& paramAs(const std::any& param, const char* sceneSymbol, const char* needed) {
    if (const T* value = std::any_cast<T>(&param)) return *value;
    throw std::invalid_argument(std::string(sceneSymbol) + ": start needs " + needed);
}

}  // namespace vesk
