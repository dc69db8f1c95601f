#include "wq/library/LibraryDetailScene.h"

namespace wq {

LibraryDetailScene::LibraryDetailScene() : vesk::PopupScene(true, 0.7, false) {}

}  // namespace wq
