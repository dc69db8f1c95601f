#include "Gacha.h"

#include <memory>

#include "runtime/assets/Library.h"
#include "wq/gacha/Title.h"
#include "wq/game/Baba.h"
#include "wq/game/Item.h"
#include "wq/game/PersonImage.h"
#include "wq/number/GraphicalNumbers.h"
#include "wq/scroll/ScrollTable.h"
#include "wq/story/IntroScene.h"

Gacha::Gacha() : vesk::Document(SYMBOL) { instance_ = this; }

Gacha::~Gacha() {
    if (instance_ == this) instance_ = nullptr;
}

void Gacha::bindSymbols(rt::Library& library) {
    wq::bindBabaSymbols(library);
    wq::GraphicalNumbers::bindSymbols(library);
    library.bindClass("Item", [] { return std::make_shared<wq::Item>(); });
    library.bindClass("PersonImage", [] { return std::make_shared<wq::PersonImage>(); });
    wq::IntroScene::bindSymbols(library);
    wq::Title::bindSymbols(library);
    wq::ScrollTable::bindSymbols(library);
    library.bindClass(SYMBOL, [] { return std::make_shared<Gacha>(); });
}
