/*
 * Fixes the stage and the two flags passed to ListScrollContainer, leaving callers the symbol,
 * height and id, and declares the layer the art needs.
 */
#include "wq/scroll/BaseScrollContainer.h"

#include "runtime/display/Stage.h"
#include "veskapplib/global/LGlobal.h"

namespace wq {

BaseScrollContainer::BaseScrollContainer(const std::string& symbol, double boxHeight, std::string id)
    : ListScrollContainer(boxHeight, symbol, vesk::LGlobal::stage, false, true, std::move(id)) {}

rt::ArtDeclaration BaseScrollContainer::art(const std::string& symbol) { return {symbol, {ListScroll::layerPart()}}; }

}  // namespace wq
