/*
 * Builds colour transforms as plain values, blends them and chains them, channel by channel.
 * Nothing is clamped here, so results may leave the usual ranges.
 */
#include "runtime/display/ColorTransform.h"

namespace rt {

ColorTransform ColorTransform::black() {
    ColorTransform t;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 0;
    return t;
}

ColorTransform ColorTransform::tint(uint32_t rgb, double amount) {
    ColorTransform t;
    const double keep = 1 - amount;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = keep;
    // For rgb 0xFF8000 and amount 0.25 the multipliers are 0.75 and the offsets 63.75, 32 and 0,
    // so a white pixel's green goes from 255 to 223.25.
    t.redOffset = ((rgb >> 16) & 0xFF) * amount;
    t.greenOffset = ((rgb >> 8) & 0xFF) * amount;
    t.blueOffset = (rgb & 0xFF) * amount;
    return t;
}

ColorTransform ColorTransform::interpolate(const ColorTransform& f, const ColorTransform& to, double t) {
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(f.redMultiplier, to.redMultiplier),   mix(f.greenMultiplier, to.greenMultiplier),
            mix(f.blueMultiplier, to.blueMultiplier), mix(f.alphaMultiplier, to.alphaMultiplier),
            mix(f.redOffset, to.redOffset),           mix(f.greenOffset, to.greenOffset),
            mix(f.blueOffset, to.blueOffset),         mix(f.alphaOffset, to.alphaOffset)};
}

// An alphaMultiplier of 0.5 alone gives false, while a non-zero alphaOffset alone gives true.
bool ColorTransform::changesColour() const {
    return redMultiplier != 1 || greenMultiplier != 1 || blueMultiplier != 1 || redOffset != 0 ||
           greenOffset != 0 || blueOffset != 0 || alphaOffset != 0;
}

// The outer multiplier also scales the inner offset: 100 inside, under multiplier 0.5 and offset
// 10, becomes 60. Operand order therefore matters.
ColorTransform ColorTransform::operator*(const ColorTransform& in) const {
    return {redMultiplier * in.redMultiplier,
            greenMultiplier * in.greenMultiplier,
            blueMultiplier * in.blueMultiplier,
            alphaMultiplier * in.alphaMultiplier,
            in.redOffset * redMultiplier + redOffset,
            in.greenOffset * greenMultiplier + greenOffset,
            in.blueOffset * blueMultiplier + blueOffset,
            in.alphaOffset * alphaMultiplier + alphaOffset};
}

}  // namespace rt
