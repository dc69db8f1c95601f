#pragma once

#include <cstdint>

namespace rt {

// Per-channel multipliers and offsets (offsets in 0..255), applied to unpremultiplied colour:
// out = clamp(in * multiplier + offset).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Every pixel black, alpha kept: the silhouette of a locked entry.
    static ColorTransform black();
    // Moves every colour `amount` (0..1) of the way towards `rgb` (0xRRGGBB).
    static ColorTransform tint(uint32_t rgb, double amount);
    // Linear blend between two transforms; t may leave 0..1 (elastic curves overshoot).
    static ColorTransform interpolate(const ColorTransform& from, const ColorTransform& to, double t);

    bool isIdentity() const { return *this == ColorTransform{}; }
    // Colour only (alpha multiplier 1, alpha offset 0): what cannot be done with plain alpha.
    bool changesColour() const;
    // `this` applied after `inner`.
    ColorTransform operator*(const ColorTransform& inner) const;
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
