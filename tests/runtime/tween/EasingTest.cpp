/*
 * Checks the easing curves that are looked up by name and called with a progress from 0 to 1.
 * Selected points are compared with values worked out by hand, then every listed curve is tested
 * for exact end values and for its highest point. The lookup itself is tested with names that must
 * give no curve.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/tween/TweenEngine.h"

namespace rt {
namespace {

// The end-point and range tests loop over this list, so a new curve is covered by them once its
// name is added.
constexpr const char* curveNames[] = {"linear", "easeOutQuad", "easeOutCubic", "easeOutExpo", "easeOutElastic"};

// Throws on an unknown name, so a misspelt one fails the test with that name instead of
// dereferencing an empty optional.
double ease(const char* name, double t) {
    const std::optional<Easing> curve = easingByName(name);
    if (!curve) throw std::logic_error(std::string("no curve ") + name);
    return (*curve)(t);
}

TEST(Easing, CurvesAtKnownPoints) {
    struct Case { const char* name; double t, expected; };
    // For example, easeOutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and easeOutExpo at 0.1 is 1 -
    // 2^-1 = 0.5.
    const Case cases[] = {
        {"linear", 0.25, 0.25},
        {"easeOutQuad", 0.25, 0.4375},
        {"easeOutQuad", 0.5, 0.75},
        {"easeOutCubic", 0.5, 0.875},
        {"easeOutCubic", 0.25, 0.578125},
        {"easeOutExpo", 0.1, 0.5},
        {"easeOutExpo", 0.5, 0.96875},
        {"easeOutElastic", 0.075, 1.0},                      // the sine's first zero
        {"easeOutElastic", 0.15, 1 + std::pow(2.0, -1.5)},   // first crest, above 1
        {"easeOutElastic", 0.3, 0.875},                      // first trough
    };
    for (const Case& c : cases) EXPECT_NEAR(ease(c.name, c.t), c.expected, 1e-12) << c.name << " at " << c.t;
}

// A tween applies the curve's value at its end: anything short of exactly 1 (the plain
// exponential gives 0.999) leaves a fade visibly unfinished.
TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const char* name : curveNames) {
        EXPECT_EQ(ease(name, 0), 0.0) << name;
        EXPECT_EQ(ease(name, 1), 1.0) << name;
    }
}

TEST(Easing, ElasticOvershootsAndTheOthersStayWithinRange) {
    for (const char* name : curveNames) {
        double highest = 0;
        // Steps of 0.001 include t = 0.15, where the elastic curve is about 1.354, so the 1.3
        // bound below is passed with some room.
        for (int i = 0; i <= 1000; ++i) highest = std::max(highest, ease(name, i / 1000.0));
        if (std::string(name) == "easeOutElastic")
            EXPECT_GT(highest, 1.3) << name;
        else
            EXPECT_LE(highest, 1.0) << name;
    }
}

// Names match exactly: another case or a trailing space is enough to miss.
TEST(Easing, OtherNamesHaveNoCurve) {
    for (const char* name : {"", "Linear", "easeInQuad", "easeOutBounce", "easeOutExpo "})
        EXPECT_FALSE(easingByName(name).has_value()) << '"' << name << '"';
}

}  // namespace
}  // namespace rt
