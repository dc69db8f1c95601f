#pragma once

#include "veskapplib/app/Document.h"

namespace rt {
class Library;
}

// The game's root object: brings up every service in order, registers the scenes and chooses
// the opening story of this launch.
class Gacha : public vesk::Document {
public:
    static constexpr const char* SYMBOL = "Gacha";

    Gacha();
    ~Gacha() override;

    static Gacha* instance() { return instance_; }

    // Makes the library build every game class its symbols stand for, the root included.
    static void bindSymbols(rt::Library& library);

private:
    static inline Gacha* instance_ = nullptr;
};
