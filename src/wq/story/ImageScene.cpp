#include "wq/story/ImageScene.h"

namespace wq {

ImageScene::ImageScene() = default;

}  // namespace wq
