#pragma once

#include "runtime/display/Event.h"

namespace vesk {

// Turns the device back key into a KeyEvent on the bus and keeps the platform from acting on it.
class KeyboardManager {
public:
    KeyboardManager();
    ~KeyboardManager();
    // The last one created.
    static KeyboardManager* instance();

private:
    void onKey(rt::Event& e);
    rt::Listener listener_;
};

}  // namespace vesk
