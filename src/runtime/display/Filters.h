#pragma once

namespace rt {

// A box blur repeated `quality` times (1 low, 2 medium, 3 high); blurX/blurY are the box
// widths in stage units.
struct BlurFilter {
    static constexpr int LOW = 1;
    static constexpr int MEDIUM = 2;
    static constexpr int HIGH = 3;

    double blurX = 4;
    double blurY = 4;
    int quality = LOW;
    bool operator==(const BlurFilter&) const = default;
};

}  // namespace rt
