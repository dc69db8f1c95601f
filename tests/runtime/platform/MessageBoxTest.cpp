/*
 * Runs a table of messages through SdlPlatform::wrapForMessageBox() and compares the results, line
 * breaks included.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/platform/sdl/SdlPlatform.h"

namespace {

// A message box that never wraps showed a long line naming a path off the screen's edge.
TEST(MessageBox, LongMessagesAreWrappedAtSpacesAndNothingIsLost) {
    struct Case {
        const char* what;
        std::string message;
        size_t width;
        std::string wrapped;
    };
    // With width 12, "cannot open" takes 11 and the next word no longer fits, so its space becomes
    // the break. The 20-character path is cut into 8, 8 and 4, and " ok" still fits behind the
    // rest.
    const Case cases[] = {
        {"short enough", "the game is running", 20, "the game is running"},
        {"at the last space", "cannot open the store /tmp/x", 12, "cannot open\nthe store\n/tmp/x"},
        {"a word longer than a line", "see /very/long/path/name ok", 8, "see\n/very/lo\nng/path/\nname ok"},
        {"its own line breaks kept", "one\ntwo three", 5, "one\ntwo\nthree"},
        {"characters, not bytes", "データが こわれて いました", 6, "データが\nこわれて\nいました"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rt::SdlPlatform::wrapForMessageBox(c.message, c.width), c.wrapped);
    }
}

}  // namespace
