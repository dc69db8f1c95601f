/*
 * Appends one tab-separated line per report to a local file. A report needs a non-empty property
 * id, so create has to come first.
 */
#include "runtime/services/desktop/LocalAnalyticsLog.h"

#include "runtime/platform/Log.h"
#include "runtime/store/DataFile.h"
#include "runtime/time/Clock.h"
#include "runtime/time/TimeStamp.h"

namespace rt {

namespace {

// Keeps a value from splitting its record: "a\tb" becomes "a b", with the length unchanged.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

std::string utcStamp(double epochMs) { return formatTime(epochMs, "%Y-%m-%dT%H:%M:%SZ", TimeZone::Utc); }

}  // namespace

void LocalAnalyticsLog::screenView(const std::string& name) { append("screen_view", name); }

void LocalAnalyticsLog::append(const std::string& event, const std::string& value) {
    if (propertyId_.empty()) {
        Log::write("analytics: " + event + " before create, dropped");
        return;
    }
    const std::string line = utcStamp(clock_.epochMs()) + '\t' + oneLine(propertyId_) + '\t' + event + '\t' +
                             oneLine(value) + '\n';
    const auto error = DataFile::append(path_, line);
    // One warning per trouble, not one per screen the player opens.
    if (error && error != lastError_) Log::warn("analytics: " + *error);
    // A write that worked clears this, so the same trouble is warned about again if it comes back
    // later.
    lastError_ = error;
}

}  // namespace rt
