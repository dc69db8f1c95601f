#pragma once

#include <string>

#include "runtime/assets/ArtDeclaration.h"
#include "wq/scroll/ListScrollContainer.h"
#include "wq/scroll/TouchMovieProcess2.h"

namespace rt {
class DisplayObject;
}

namespace wq {

// A vertical list set up after construction (init2): it listens on a target of its own
// choosing, so a drag must start on that target and ends when the pointer leaves it.
//
// Built from a clip symbol with a layer `movableLayer` (the entries) and maybe a clip
// `scrollBar` (the bar's thumb, y 0 at the top of its track), or without artwork: then with an
// empty layer of its own and no bar. Attach it to the process manager of the popup that shows
// it, so it scrolls only while that popup is on top.
class SimpleScrollContainer : public ListScrollContainer<TouchMovieProcess2> {
public:
    // Without artwork.
    explicit SimpleScrollContainer(std::string id = "");
    // Throws std::invalid_argument when the symbol has no `movableLayer`.
    SimpleScrollContainer(const std::string& symbol, std::string id);
    // What a container built from `symbol` needs of its artwork.
    static rt::ArtDeclaration art(const std::string& symbol);

    // Listens on `target` (not owned) with the given axes, a window `boxHeight` high, and
    // measures the layer (setScrollBar): fill the layer first.
    void init2(double boxHeight, rt::DisplayObject* target, bool dirX = true, bool dirY = true);
};

}  // namespace wq
