/*
 * Listens on the stage for key presses and releases and passes on just the back key, as a KeyEvent
 * on the bus. The stage pointer must be set before construction, because the constructor
 * subscribes there and nothing subscribes later.
 */
#include "veskapplib/app/KeyboardManager.h"

#include "runtime/display/InputEvents.h"
#include "runtime/display/Stage.h"
#include "veskapplib/global/LGlobal.h"
#include "vesktoolbox/events/EventManager.h"
#include "vesktoolbox/events/KeyEvent.h"

namespace vesk {

namespace {
KeyboardManager* last = nullptr;
}

KeyboardManager::KeyboardManager() : listener_([this](rt::Event& e) { onKey(e); }) {
    last = this;
    if (!LGlobal::stage) return;  // no key notifications to be had: the back key goes unreported
    LGlobal::stage->addEventListener(rt::KeyboardEvent::KEY_DOWN, listener_);
    LGlobal::stage->addEventListener(rt::KeyboardEvent::KEY_UP, listener_);
}

KeyboardManager::~KeyboardManager() {
    if (LGlobal::stage) {
        LGlobal::stage->removeEventListener(rt::KeyboardEvent::KEY_DOWN, listener_);
        LGlobal::stage->removeEventListener(rt::KeyboardEvent::KEY_UP, listener_);
    }
    // With A created before B, destroying A leaves B registered; destroying B leaves null, not A.
    if (last == this) last = nullptr;
}

KeyboardManager* KeyboardManager::instance() { return last; }

void KeyboardManager::onKey(rt::Event& e) {
    auto& key = e.as<rt::KeyboardEvent>();
    // Other keys keep their platform behaviour, as preventDefault() is not reached.
    if (key.keyCode() != rt::KeyboardEvent::BACK) return;
    key.preventDefault();
    KeyEvent out(e.type() == rt::KeyboardEvent::KEY_DOWN ? KeyEvent::KEY_DOWN : KeyEvent::KEY_UP, KeyEvent::BACK);
    EventManager::instance().dispatchEvent(out);
}

}  // namespace vesk
