#include "wq/gacha/GachaDirection.h"

#include <string>

#include "runtime/assets/Library.h"
#include "wq/game/BabaMessage.h"
#include "wq/scroll/ScrollTable.h"

namespace wq {

GachaDirection::GachaDirection(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol),
      container_(requiredChild<ScrollTable>("container")),
      mes_(requiredChild<BabaMessage>("mes")) {}

void GachaDirection::start() { container_->start(0); }

void GachaDirection::setTouchEnabled(bool enabled) {
    setMouseEnabled(enabled);
    setMouseChildren(enabled);
}

}  // namespace wq
