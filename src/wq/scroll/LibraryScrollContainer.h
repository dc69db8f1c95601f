#pragma once

#include <string>

#include "runtime/assets/ArtDeclaration.h"
#include "wq/scroll/BaseScrollContainer.h"

namespace rt {
class Library;
}

namespace wq {

// The scrolling window of the card library list: 600 units high, with a bar.
class LibraryScrollContainer : public BaseScrollContainer {
public:
    static constexpr const char* SYMBOL = "LibraryScrollContainer";
    static constexpr double BOX_HEIGHT = 600;
    static rt::ArtDeclaration art();

    explicit LibraryScrollContainer(std::string id = "");

    // Makes the library build the container as this class, where the list's artwork places it.
    static void bindSymbols(rt::Library& library);
};

}  // namespace wq
