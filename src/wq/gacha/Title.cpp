#include "wq/gacha/Title.h"

namespace wq {

Title::Title() { instance_ = this; }

Title::~Title() {
    if (instance_ == this) instance_ = nullptr;
}

void Title::bindSymbols(rt::Library&) {}

void Title::startGacha() {}

void Title::gotoDetailScene(GachaBall&) {}

}  // namespace wq
