#include "wq/game/SceneCrossing.h"

#include <memory>
#include <utility>

#include "runtime/Runtime.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/tween/TweenEngine.h"
#include "veskapplib/app/Document.h"
#include "veskapplib/process/FlashProcess.h"
#include "veskapplib/sound/SoundSystem.h"

namespace wq {

void SceneCrossing::start(std::function<void()> atBlack, std::function<void()> afterFlash) {
    // The channel is faded, not the music stopped: the next scene's music replaces it at black.
    if (auto music = vesk::SoundSystem::getBGM())
        rt::Runtime::current().tweens().addTween(music, {{"_sound_volume", 0}}, {.time = MUSIC_FADE_SECONDS});
    vesk::Document::instance()->mainProcessManager().attach(std::make_shared<vesk::FlashProcess>(
        "", FLASH_COLOR, FLASH_IN_SECONDS, FLASH_OUT_SECONDS, std::move(atBlack), std::move(afterFlash)));
}

}  // namespace wq
