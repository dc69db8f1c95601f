#pragma once

#include <string>

#include "runtime/assets/ArtDeclaration.h"
#include "veskapplib/process/TouchMovieProcess.h"
#include "wq/scroll/ListScrollContainer.h"

namespace wq {

// A vertical list that scrolls when a drag starts anywhere on the stage, also outside its
// window: it listens on the whole stage (vesk::LGlobal::stage, set before any scene is made),
// with vertical movement only.
//
// Built from a clip symbol with a layer `movableLayer` (the entries) and maybe a clip
// `scrollBar` (the bar's thumb, y 0 at the top of its track). Attach it to the process manager
// of the popup that shows it, so it scrolls only while that popup is on top.
class BaseScrollContainer : public ListScrollContainer<vesk::TouchMovieProcess> {
public:
    // Throws std::invalid_argument when the symbol has no `movableLayer`.
    BaseScrollContainer(const std::string& symbol, double boxHeight, std::string id = "");
    // What a container built from `symbol` needs of its artwork.
    static rt::ArtDeclaration art(const std::string& symbol);
};

}  // namespace wq
