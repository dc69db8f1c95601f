/*
 * Toggles all sound on a tap and starts out showing the saved setting. The tap handler takes the
 * old state from the frame, then moves the frame, the main volume and the save record together so
 * that they agree.
 */
#include "wq/button/SoundSwitchButton.h"

#include "runtime/display/InputEvents.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/save/SaveDataManager.h"

namespace wq {

SoundSwitchButton::SoundSwitchButton(const std::string& symbol) : rt::Clip(symbol) {
    // Stopped on its first frame, whatever its timeline says.
    addFrameScript(FRAME_ON, [this] { stop(); });
    // Sets the picture only; the main volume is first touched by a tap.
    gotoAndStop(SaveDataManager::instance()->volumeSwitch() ? FRAME_ON : FRAME_OFF);
    tapListener_ = rt::Listener([this](rt::Event& e) { onTap(e); });
    addEventListener(rt::PointerEvent::CLICK, tapListener_);
}

void SoundSwitchButton::onTap(rt::Event&) {
    const bool turningOff = currentFrame() == FRAME_ON;
    gotoAndStop(turningOff ? FRAME_OFF : FRAME_ON);
    vesk::SoundSystem::setMainVolume(turningOff ? 0 : 1);
    SaveDataManager::instance()->setVolumeSwitch(!turningOff);
}

}  // namespace wq
