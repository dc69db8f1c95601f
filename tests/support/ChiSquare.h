#pragma once

#include <cmath>
#include <map>
#include <vector>

namespace testsupport {

// Pearson's statistic of observed counts against expected probabilities (keys are the
// outcomes; an outcome observed but not expected makes the statistic infinite).
inline double chiSquare(const std::map<int, long>& observed, const std::map<int, double>& probability, long samples) {
    double sum = 0;
    for (const auto& [outcome, p] : probability) {
        const auto it = observed.find(outcome);
        const double seen = it == observed.end() ? 0 : static_cast<double>(it->second);
        const double expected = p * static_cast<double>(samples);
        sum += (seen - expected) * (seen - expected) / expected;
    }
    for (const auto& [outcome, count] : observed)
        if (!probability.contains(outcome) && count > 0) return INFINITY;
    return sum;
}

// The statistic that a fair draw exceeds once in 1000 runs, for `degrees` degrees of freedom
// (Wilson and Hilferty's approximation, within 2 % from 3 degrees up).
inline double chiSquareLimit(int degrees) {
    const double k = degrees;
    const double z = 3.0902;  // the normal quantile of 0.999
    return k * std::pow(1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k)), 3);
}

}  // namespace testsupport
