/*
 * Reads single pixels out of a rendered bitmap and compares them channel by channel within a
 * tolerance, so a failed expectation prints both colours.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"

namespace rt::test {

// One pixel, unpremultiplied, for readable expectations.
struct Argb {
    int a = 0, r = 0, g = 0, b = 0;
};

// Stays in Argb's namespace so that argument-dependent lookup finds it when isNear streams both
// colours.
inline std::ostream& operator<<(std::ostream& os, const Argb& p) {
    return os << "(a " << p.a << ", r " << p.r << ", g " << p.g << ", b " << p.b << ")";
}

inline Argb pixelAt(const BitmapData& image, int x, int y) {
    const uint32_t p = image.getPixel32(x, y);
    // Alpha is the top byte: 0x80FF0000 gives {128, 255, 0, 0}. The channels become signed so that
    // isNear can subtract them without wrapping.
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

inline int alphaAt(const BitmapData& image, int x, int y) { return pixelAt(image, x, y).a; }

// Every channel within `tolerance`: rounding in cairo and in our passes differs by one or so.
inline ::testing::AssertionResult isNear(const Argb& actual, const Argb& expected, int tolerance = 2) {
    // The bound is inclusive: by default an expected 128 accepts 126 to 130.
    const bool ok = std::abs(actual.a - expected.a) <= tolerance && std::abs(actual.r - expected.r) <= tolerance &&
                    std::abs(actual.g - expected.g) <= tolerance && std::abs(actual.b - expected.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

}  // namespace rt::test
