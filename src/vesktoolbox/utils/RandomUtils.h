#pragma once

#include <span>

namespace vesk {

// The game's two random functions, both on the program's one engine (rt::Random), so a run
// repeats from its seed. A chance of one in N is always drawn as random(N) coming out 0.

// A uniform integer from 0 to n - 1: floor(uniform[0, 1) * n); 0 when n is 0. Throws
// std::invalid_argument for a negative n.
int random(int n);

// An index drawn with probability weight / sum of weights: t = random(sum), then the walk from
// index 0 takes the first index whose weight is above what is left of t. A zero weight is never
// chosen while the sum is positive; with a sum of 0 the walk finds nothing and the result is
// the number of weights (callers make sure some weight is positive or handle that first).
// Throws std::invalid_argument for a negative weight or a sum beyond 32 bits.
int randomFromRatio(std::span<const int> weights);

}  // namespace vesk
