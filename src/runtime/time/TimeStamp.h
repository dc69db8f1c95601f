#pragma once

#include <string>

namespace rt {

enum class TimeZone { Local, Utc };

// A wall-clock time (milliseconds since the Unix epoch) formatted with strftime.
std::string formatTime(double epochMs, const char* format, TimeZone zone);

// "YYYYMMDD-HHMMSS": the suffix of files kept aside and the name of saved shares.
inline std::string fileStamp(double epochMs, TimeZone zone = TimeZone::Local) {
    return formatTime(epochMs, "%Y%m%d-%H%M%S", zone);
}

}  // namespace rt
