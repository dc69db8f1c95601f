#pragma once

#include <memory>

#include "runtime/display/Event.h"
#include "veskapplib/scene/PopupScene.h"

namespace rt {
class Library;
}

namespace wq {

class SlideBar;
class SoundSwitchButton;

// The three sound levels on slide bars (effects, music, voices), a reset to the starting
// levels, and the switch for all sound. Every move of a knob is stored in the save record and
// heard at once: while the effect or voice bar is held its sample plays on and on, so the
// player hears the level being set; the music of the scene below goes on playing.
class SoundSettings : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "SoundSettings";
    static constexpr const char* BAR_SYMBOL = "SoundSettingsBar";
    static constexpr const char* SWITCH_SYMBOL = "SoundSwitchButton";
    static constexpr double BLIND_ALPHA = 0.5;
    // The samples held while their bar is pressed: effect 0 and voice 0, repeated far beyond
    // any press.
    static constexpr int SAMPLE_SE = 0;
    static constexpr int SAMPLE_VOICE = 0;
    static constexpr int SAMPLE_LOOPS = 10000;
    static rt::ArtDeclaration art();
    static void bindSymbols(rt::Library& library);

    // The bars take the record's levels without writing them back. Throws
    // std::invalid_argument naming the first child the artwork lacks.
    SoundSettings();

    SlideBar& se() const { return *se_; }
    SlideBar& bgm() const { return *bgm_; }
    SlideBar& voice() const { return *voice_; }
    rt::DisplayObject& initBtn() const { return *initBtn_; }
    SoundSwitchButton& soundOffBtn() const { return *soundOffBtn_; }

private:
    void onReset(rt::Event&);

    std::shared_ptr<SlideBar> se_, bgm_, voice_;
    std::shared_ptr<rt::DisplayObject> initBtn_;
    std::shared_ptr<SoundSwitchButton> soundOffBtn_;
    rt::Listener seListener_, bgmListener_, voiceListener_;
    rt::Listener resetListener_{[this](rt::Event& e) { onReset(e); }};
};

}  // namespace wq
