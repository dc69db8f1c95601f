#include "wq/reward/RewardScene.h"

namespace wq {

RewardScene::RewardScene() : vesk::PopupScene(true, 0.5, false) {}

}  // namespace wq
