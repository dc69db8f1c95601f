/*
 * Turns a bare event name into an event on the shared bus.
 */
#include "veskapplib/ad/AdEventType.h"

#include "vesktoolbox/events/EventManager.h"

namespace vesk {

void AdEventType::dispatch(const char* name) {
    rt::Event e(name);
    EventManager::instance().dispatchEvent(e);
}

}  // namespace vesk
