/*
 * Splits epoch time into calendar fields, dropping milliseconds, then formats them.
 */
#include "runtime/time/TimeStamp.h"

#include <cmath>
#include <ctime>

namespace rt {

std::string formatTime(double epochMs, const char* format, TimeZone zone) {
    // Floor puts -500 ms in second -1, not 0.
    const std::time_t t = static_cast<std::time_t>(std::floor(epochMs / 1000));
    std::tm tm{};
    if (zone == TimeZone::Utc)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    char buf[64];
    // Past 63 characters n is 0, giving an empty string.
    const size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

}  // namespace rt
