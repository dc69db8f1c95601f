#pragma once

#include <string>

#include "runtime/display/Clip.h"

namespace wq {

// The switch for all sound: frame 1 is on, frame 2 off; the frame shown is the state. It drives
// the sound system's main volume and the record's volumeSwitch.
class SoundSwitchButton : public rt::Clip {
public:
    static constexpr int FRAME_ON = 1;
    static constexpr int FRAME_OFF = 2;

    explicit SoundSwitchButton(const std::string& symbol = "SoundSwitchButton");

private:
    void onTap(rt::Event& e);
    rt::Listener tapListener_;
};

}  // namespace wq
