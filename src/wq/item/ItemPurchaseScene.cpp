#include "wq/item/ItemPurchaseScene.h"

namespace wq {

ItemPurchaseScene::ItemPurchaseScene() : vesk::PopupScene(true, 0.5, false) {}

}  // namespace wq
