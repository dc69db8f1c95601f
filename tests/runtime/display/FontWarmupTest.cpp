/*
 * Feeds a FontWarmup from a small library and checks that a deadline in the past leaves work
 * pending, a generous one finishes it, and styles already warmed are not queued again.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "runtime/assets/Library.h"
#include "runtime/display/FontWarmup.h"

namespace rt {
namespace {

// A library's fonts are warmed once each, and only while the frame has time for them.
TEST(FontWarmup, WarmsEachStyleOnceWithinTheFramesTime) {
    // Title and Again share family, size and weight, so they are one style; Price differs in size,
    // and Dot has no font to warm.
    auto lib = Library::loadFromText(R"({"symbols": {
      "Title": {"type": "text", "font": "Klee One", "size": 24, "bold": true},
      "Again": {"type": "text", "font": "Klee One", "size": 24, "bold": true},
      "Price": {"type": "text", "font": "Klee One", "size": 18},
      "Dot": {"type": "shape", "parts": [{"rect": [0, 0, 10, 10], "color": "#00FF00"}]}
    }})",
                                     ".", "lib.json");
    FontWarmup warmup;
    EXPECT_FALSE(warmup.pending());
    warmup.add(*lib);
    ASSERT_TRUE(warmup.pending());
    warmup.work(std::chrono::steady_clock::now() - std::chrono::milliseconds(1));
    EXPECT_TRUE(warmup.pending()) << "a frame already past its share warms nothing";
    warmup.work(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    EXPECT_FALSE(warmup.pending());
    warmup.add(*lib);
    EXPECT_FALSE(warmup.pending()) << "a style already warmed is not queued again";
}

}  // namespace
}  // namespace rt
