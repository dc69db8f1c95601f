/*
 * Builds a scrolling list whose target, axes and window height come in one later call, init2. The
 * measuring step runs last there, once the other settings are in place.
 */
#include "wq/scroll/SimpleScrollContainer.h"

namespace wq {

SimpleScrollContainer::SimpleScrollContainer(std::string id) : ListScrollContainer(0, std::move(id)) {}

SimpleScrollContainer::SimpleScrollContainer(const std::string& symbol, std::string id)
    : ListScrollContainer(0, symbol, std::move(id)) {}

rt::ArtDeclaration SimpleScrollContainer::art(const std::string& symbol) { return {symbol, {ListScroll::layerPart()}}; }

void SimpleScrollContainer::init2(double boxHeight, rt::DisplayObject* target, bool dirX, bool dirY) {
    setEventListener(target);
    setValidDir(dirX, dirY);
    setBoxHeight(boxHeight);
    setScrollBar();
}

}  // namespace wq
