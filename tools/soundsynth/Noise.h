#pragma once

#include <cstdint>
#include <string_view>

namespace synth {

// White noise from a fixed seed (xorshift32), so every build writes the same bytes. Each sound
// seeds its own generator from its name: its noise does not depend on what was rendered before.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    static Noise forName(std::string_view name);

    // Uniform in [-1, 1).
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

}  // namespace synth
