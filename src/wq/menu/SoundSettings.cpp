/*
 * Ties three slide bars to the volumes in the save record. The constructor copies the record into
 * the bars, then attaches the sample sounds and the change listeners, and that order matters. From
 * then on changes flow one way, from a bar through its listener into SaveDataManager. The reset
 * button uses the same path by moving the bars.
 */
#include "wq/menu/SoundSettings.h"

#include "Config.h"
#include "runtime/assets/Library.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/InputEvents.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/button/SoundSwitchButton.h"
#include "wq/save/SaveDataManager.h"
#include "wq/widget/SlideBar.h"

namespace wq {

namespace {

const rt::ArtPart<SlideBar> SE{"se"};
const rt::ArtPart<SlideBar> BGM{"bgm"};
const rt::ArtPart<SlideBar> VOICE{"voice"};
const rt::ArtPart<rt::DisplayObject> INIT_BTN{"initBtn"};
const rt::ArtPart<SoundSwitchButton> SOUND_OFF_BTN{
    "soundOffBtn", {.frames = {SoundSwitchButton::FRAME_ON, SoundSwitchButton::FRAME_OFF}}};

// A null channel is passed over, so letting go of a bar whose sample has no channel does nothing.
void stopChannel(const std::shared_ptr<rt::SoundChannel>& channel) {
    if (channel) channel->stop();
}

}  // namespace

rt::ArtDeclaration SoundSettings::art() { return {SYMBOL, {SE, BGM, VOICE, INIT_BTN, SOUND_OFF_BTN}}; }

// Must run before the scene's artwork is built: the constructor asks for its bars and its switch
// by these classes.
void SoundSettings::bindSymbols(rt::Library& library) {
    library.bindClass(BAR_SYMBOL, [] { return std::make_shared<SlideBar>(BAR_SYMBOL); });
    library.bindClass(SWITCH_SYMBOL, [] { return std::make_shared<SoundSwitchButton>(SWITCH_SYMBOL); });
}

SoundSettings::SoundSettings()
    : vesk::PopupScene(SYMBOL, true, BLIND_ALPHA, true),
      se_(requiredChild(SE)),
      bgm_(requiredChild(BGM)),
      voice_(requiredChild(VOICE)),
      initBtn_(requiredChild(INIT_BTN)),
      soundOffBtn_(requiredChild(SOUND_OFF_BTN)) {
    setPosition(240, 427);
    // Before anything listens: filling the bars writes nothing back.
    SaveDataManager& record = *SaveDataManager::instance();
    se_->setValue(record.seVolume());
    bgm_->setValue(record.bgmVolume());
    voice_->setValue(record.voiceVolume());

    // Pressing starts the looping sample and releasing stops the channel SoundSystem reports at
    // that moment, so each press needs its release to end the sound. The music bar has no such
    // pair, as the music already playing serves as its sample.
    se_->downFunction = [] { vesk::SoundSystem::playSE(SAMPLE_SE, 1, 0, SAMPLE_LOOPS); };
    se_->upFunction = [] { stopChannel(vesk::SoundSystem::getSEChannel()); };
    voice_->downFunction = [] { vesk::SoundSystem::playVoice(SAMPLE_VOICE, 1, 0, SAMPLE_LOOPS); };
    voice_->upFunction = [] { stopChannel(vesk::SoundSystem::getVoiceChannel()); };

    // These are empty until assigned here, so they get their functions before they are registered
    // below. Each reads the level from its bar when called, not from the event.
    seListener_ = rt::Listener([this](rt::Event&) { SaveDataManager::instance()->setSeVolume(se_->getValue()); });
    bgmListener_ = rt::Listener([this](rt::Event&) { SaveDataManager::instance()->setBgmVolume(bgm_->getValue()); });
    voiceListener_ =
        rt::Listener([this](rt::Event&) { SaveDataManager::instance()->setVoiceVolume(voice_->getValue()); });
    se_->addEventListener(SlideBar::CHANGE_VOLUE, seListener_);
    bgm_->addEventListener(SlideBar::CHANGE_VOLUE, bgmListener_);
    voice_->addEventListener(SlideBar::CHANGE_VOLUE, voiceListener_);
    initBtn_->addEventListener(rt::PointerEvent::CLICK, resetListener_);
}

void SoundSettings::onReset(rt::Event&) {
    // Only the bars are set; the record follows through the change listeners registered in the
    // constructor. The sound switch is left as it is.
    se_->setValue(Config::START_SE_VOLUME);
    bgm_->setValue(Config::START_BGM_VOLUME);
    voice_->setValue(Config::START_VOICE_VOLUME);
}

}  // namespace wq
