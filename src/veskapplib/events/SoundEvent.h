#pragma once

#include <string>

#include "runtime/display/Event.h"

namespace vesk {

// A deferred playback request on the bus.
class SoundEvent : public rt::Event {
public:
    static constexpr const char* PLAY_SE = "play_se";
    static constexpr const char* PLAY_BGM = "play_bgm";

    SoundEvent(std::string type, int num, double volume = 1, double startTime = 0, double resumeTime = 0)
        : rt::Event(std::move(type)), num(num), volume(volume), startTime(startTime), resumeTime(resumeTime) {}

    std::string toString() const {
        return "[SoundEvent type=\"" + type() + "\" num=" + std::to_string(num) + " volume=" + std::to_string(volume) +
               " startTime=" + std::to_string(startTime) + " resumeTime=" + std::to_string(resumeTime) + "]";
    }

    int num;
    double volume;
    double startTime;   // ms; for music the loop start
    double resumeTime;  // ms; music only: where to resume, 0 = no resume
};

}  // namespace vesk
