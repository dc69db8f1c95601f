/*
 * Builds the scene from its symbol and sets its fixed position.
 */
#include "wq/story/ImageScene.h"

namespace wq {

ImageScene::ImageScene() : vesk::GameScene(SYMBOL) { setPosition(240, 427); }

}  // namespace wq
