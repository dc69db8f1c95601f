#include "veskapplib/sound/SoundSystem.h"

namespace vesk {

void SoundSystem::initialize() {}

}  // namespace vesk
