#include "wq/story/IntroScene.h"

namespace wq {

IntroScene::IntroScene() : vesk::PopupScene(false, 1, true) {}

void IntroScene::bindSymbols(rt::Library&) {}

}  // namespace wq
