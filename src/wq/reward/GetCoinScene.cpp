#include "wq/reward/GetCoinScene.h"

namespace wq {

GetCoinScene::GetCoinScene() : vesk::PopupScene(true, 0.5, false) {}

}  // namespace wq
