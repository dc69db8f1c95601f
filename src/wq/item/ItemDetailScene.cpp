#include "wq/item/ItemDetailScene.h"

namespace wq {

ItemDetailScene::ItemDetailScene() : vesk::PopupScene(true, 0.5, true) {}

}  // namespace wq
