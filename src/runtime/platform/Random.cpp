/*
 * Keeps one engine beside its seed, and seeds it before the first draw or seed query if nobody
 * has.
 */
#include "runtime/platform/Random.h"

#include <optional>

namespace rt {

namespace {
struct State {
    std::mt19937_64 engine;
    std::optional<uint64_t> seed;
};

State& state() {
    static State s;
    return s;
}

State& seeded() {
    State& s = state();
    if (!s.seed) {
        std::random_device device;
        Random::seed((uint64_t(device()) << 32) ^ device());
    }
    return s;
}
}  // namespace

void Random::seed(uint64_t n) {
    state().engine.seed(n);
    state().seed = n;
}

uint64_t Random::currentSeed() { return *seeded().seed; }

std::mt19937_64& Random::engine() { return seeded().engine; }

// The shift leaves 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53.
double Random::uniform01() { return double(engine()() >> 11) * 0x1.0p-53; }

}  // namespace rt
