#pragma once

#include <memory>
#include <string>

#include "Gacha.h"
#include "runtime/assets/Library.h"

namespace testsupport {

// The shipped asset library, loaded once per test program, with every game class bound to its
// symbol and the root symbol to the start-up class (sounds from the build's sound folder).
inline std::shared_ptr<rt::Library> gameLibrary() {
    static const auto lib = [] {
        auto l = rt::Library::load(std::string(MUNYARI_ASSET_DIR) + "/library.json");
        Gacha::bindSymbols(*l);
        Gacha::bindRoot(*l, MUNYARI_SOUND_DIR);
        return l;
    }();
    return lib;
}

}  // namespace testsupport
