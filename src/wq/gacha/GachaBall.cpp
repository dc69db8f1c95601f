#include "wq/gacha/GachaBall.h"

#include <stdexcept>
#include <string>

#include "runtime/assets/Library.h"
#include "wq/gacha/Title.h"
#include "wq/game/DataManager.h"

namespace wq {

namespace {

std::shared_ptr<rt::Clip> requireHalf(const rt::Container& ball, const std::string& symbol, const std::string& name) {
    auto half = ball.child<rt::Clip>(name);
    if (!half) throw std::invalid_argument("GachaBall '" + symbol + "': the artwork has no clip '" + name + "'");
    return half;
}

}  // namespace

GachaBall::GachaBall(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol),
      top_(requireHalf(*this, symbol, "top")),
      bottom_(requireHalf(*this, symbol, "bottom")) {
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
