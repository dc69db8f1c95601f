#pragma once

// What the game benchmarks measure frames with: the clock, the copy of one frame every figure is
// compared with, and percentiles.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

namespace benchgame {

constexpr int STAGE_WIDTH = 480;
constexpr int STAGE_HEIGHT = 854;

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of many copies of one frame, in ms.
inline double memcpyFrameMs() {
    std::vector<unsigned char> from(STAGE_WIDTH * STAGE_HEIGHT * 4, 7), to(from.size());
    std::vector<double> times;
    for (int i = 0; i < 2000; ++i) {
        const auto start = Clock::now();
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        times.push_back(msSince(start));
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

inline double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace benchgame
