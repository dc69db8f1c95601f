#include "wq/gacha/GachaDirection.h"

#include <stdexcept>
#include <string>

#include "runtime/assets/Library.h"
#include "wq/game/BabaMessage.h"
#include "wq/scroll/ScrollTable.h"

namespace wq {

GachaDirection::GachaDirection(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol), container_(child<ScrollTable>("container")), mes_(child<BabaMessage>("mes")) {
    if (!container_)
        throw std::invalid_argument("GachaDirection '" + symbol + "': the artwork has no ScrollTable 'container'");
    if (!mes_) throw std::invalid_argument("GachaDirection '" + symbol + "': the artwork has no BabaMessage 'mes'");
}

void GachaDirection::start() { container_->start(0); }

void GachaDirection::setTouchEnabled(bool enabled) {
    setMouseEnabled(enabled);
    setMouseChildren(enabled);
}

}  // namespace wq
