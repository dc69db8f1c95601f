/*
 * Declares the library list's artwork as the base container's with a scroll bar added, and lets
 * the library build the container through a bound factory.
 */
#include "wq/scroll/LibraryScrollContainer.h"

#include <memory>

#include "runtime/assets/Library.h"

namespace wq {

rt::ArtDeclaration LibraryScrollContainer::art() {
    // ListScroll looks up this same bar part.
    rt::ArtDeclaration art = BaseScrollContainer::art(SYMBOL);
    art.children.push_back(ListScroll::barPart());
    return art;
}

LibraryScrollContainer::LibraryScrollContainer(std::string id)
    : BaseScrollContainer(SYMBOL, BOX_HEIGHT, std::move(id)) {}

void LibraryScrollContainer::bindSymbols(rt::Library& library) {
    library.bindClass(SYMBOL, [] { return std::make_shared<LibraryScrollContainer>(); });
}

}  // namespace wq
