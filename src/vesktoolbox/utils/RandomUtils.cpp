/*
 * Draws integers evenly or by weight, rejecting bad input before the engine is used.
 */
#include "vesktoolbox/utils/RandomUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "runtime/platform/Random.h"

namespace vesk {

int random(int n) {
    if (n < 0) throw std::invalid_argument("random: n is " + std::to_string(n) + ", not 0 or more");
    // For n = 5, a draw of 0.74 gives 3.7 and so 3.
    return static_cast<int>(std::floor(rt::Random::uniform01() * n));
}

int randomFromRatio(std::span<const int> weights) {
    // Summed in 64 bits so that an oversized total is caught below instead of overflowing an int.
    int64_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] < 0)
            throw std::invalid_argument("randomFromRatio: weight " + std::to_string(i) + " is " +
                                        std::to_string(weights[i]) + ", not 0 or more");
        sum += weights[i];
    }
    if (sum > std::numeric_limits<int32_t>::max())
        throw std::invalid_argument("randomFromRatio: the weights sum to " + std::to_string(sum) +
                                    ", beyond a 32-bit integer");
    int t = random(static_cast<int>(sum));
    for (size_t i = 0; i < weights.size(); ++i) {
        // Weights 2, 0, 3 with t = 3: index 0 leaves 1, index 1 leaves 1, and 1 < 3 picks index 2.
        if (t < weights[i]) return static_cast<int>(i);
        t -= weights[i];
    }
    return static_cast<int>(weights.size());
}

}  // namespace vesk
