#pragma once

#include "runtime/display/Event.h"

namespace vesk {

class KeyEvent : public rt::Event {
public:
    static constexpr const char* KEY_DOWN = "key_down";
    static constexpr const char* KEY_UP = "key_up";
    // The device back key, the only key code.
    static constexpr int BACK = 0;

    KeyEvent(std::string type, int key) : rt::Event(std::move(type)), key(key) {}
    int key;
};

}  // namespace vesk
