#include "wq/gacha/GachaBall.h"

#include <string>

#include "runtime/assets/Library.h"
#include "wq/gacha/Title.h"
#include "wq/game/DataManager.h"

namespace wq {

GachaBall::GachaBall(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol),
      top_(requiredChild<rt::Clip>("top")),
      bottom_(requiredChild<rt::Clip>("bottom")) {
    addFrameScript(OPENED_FRAME, [this] { end(); });
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener([this](rt::Event&) { spent_ = true; }));
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener([this](rt::Event&) {
                         if (spent_) renew();
                     }));
    renew();
}

void GachaBall::renew() {
    spent_ = false;
    rare_ = DataManager::getBallType();
    gotoAndStop(CLOSED_FRAME);
    top_->gotoAndStop(rare_);
    bottom_->gotoAndStop(rare_);
}

void GachaBall::end() {
    stop();
    if (Title* title = Title::instance()) title->gotoDetailScene(*this);
}

}  // namespace wq
