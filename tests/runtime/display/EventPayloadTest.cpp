/*
 * Covers the two checked casts on Event: as<T>() hands back the very same object as a T or throws
 * std::logic_error, while tryAs<T>() answers null on a mismatch. The second test sends events
 * through an EventDispatcher whose listener calls as<T>(), so the exception has to travel out of
 * dispatchEvent() to be seen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/display/EventDispatcher.h"
#include "runtime/display/InputEvents.h"

using namespace rt;

namespace {

TEST(EventPayload, TheRightPayloadIsTheEventItself) {
    PointerEvent press(PointerEvent::PRESS, {12, 34});
    Event& heard = press;
    EXPECT_EQ(&heard.as<PointerEvent>(), &press);
    EXPECT_EQ(heard.as<PointerEvent>().stageY(), 34);
    EXPECT_EQ(heard.tryAs<PointerEvent>(), &press);
    // The const overloads must find the same object, so the checks are repeated through a const
    // reference.
    const Event& seen = press;
    EXPECT_EQ(&seen.as<PointerEvent>(), &press);
    EXPECT_EQ(seen.tryAs<PointerEvent>(), &press);
    EXPECT_EQ(&heard.as<Event>(), &heard);
}

// A listener that reads a payload fails loudly, naming what it got, when a plain event or
// another payload is sent under the name it hears.
TEST(EventPayload, AnotherClassUnderAPayloadsNameIsRefusedByName) {
    EventDispatcher target;
    Listener readsPointer([](Event& e) { e.as<PointerEvent>(); });
    target.addEventListener(PointerEvent::PRESS, readsPointer);

    // Both carry the pointer press name, so only their C++ class can tell them apart from a
    // PointerEvent.
    Event plain(PointerEvent::PRESS);
    KeyboardEvent key(PointerEvent::PRESS, KeyboardEvent::BACK);
    for (auto [sent, sentClass] : {std::pair<Event*, const char*>{&plain, "rt::Event"}, {&key, "rt::KeyboardEvent"}}) {
        EXPECT_EQ(sent->tryAs<PointerEvent>(), nullptr) << sentClass;
        EXPECT_EQ(static_cast<const Event*>(sent)->tryAs<PointerEvent>(), nullptr) << sentClass;
        try {
            target.dispatchEvent(*sent);
            ADD_FAILURE() << "a " << sentClass << " was read as a pointer event";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("event \"pointerPress\" is a ") + sentClass +
                                                 ", not the rt::PointerEvent its listener reads");
        }
    }
}

}  // namespace
