#pragma once

#include <cstdint>
#include <random>

namespace rt {

// The one random engine of the program, so a run can be repeated from its seed (--seed N).
// Unseeded, it seeds itself from std::random_device on first use.
class Random {
public:
    static void seed(uint64_t n);
    // The seed in use (the one drawn from the device when none was given), for the log.
    static uint64_t currentSeed();
    static std::mt19937_64& engine();
    // Uniform in [0, 1), from the engine's top 53 bits: the same numbers on every standard
    // library, unlike std::uniform_real_distribution.
    static double uniform01();
    // What `draw` gives when run now, with the engine put back as it was afterwards (even if
    // `draw` throws): a later run of the same draws gives the same, unless others draw between.
    template <class Draw>
    static auto peek(Draw&& draw) {
        struct Restore {
            std::mt19937_64 saved = engine();
            ~Restore() { engine() = saved; }
        } restore;
        return draw();
    }
};

}  // namespace rt
