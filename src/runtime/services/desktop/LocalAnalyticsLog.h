#pragma once

#include <optional>
#include <string>

#include "runtime/services/AnalyticsService.h"

namespace rt {

class Clock;

// Analytics on a desktop: nothing leaves the machine. Each report is one line appended to a
// file in the data folder:
//   2024-05-01T09:30:00Z<TAB>XX-00000000-0<TAB>screen_view<TAB>default
// (UTC time from the runtime's wall clock; tabs and line breaks inside a text become spaces).
// A symbolic link or anything but a regular file at the path is named in a warning and left
// alone; the reports are then dropped.
class LocalAnalyticsLog : public AnalyticsService {
public:
    static constexpr const char* FILE_NAME = "analytics.log";

    LocalAnalyticsLog(std::string path, const Clock& clock) : path_(std::move(path)), clock_(clock) {}

    bool isSupported() const override { return true; }
    void create(const std::string& propertyId) override { propertyId_ = propertyId; }
    // Dropped, with a log line, before create; a file that cannot be written is a warning.
    void screenView(const std::string& name) override;

    const std::string& path() const { return path_; }

private:
    void append(const std::string& event, const std::string& value);

    std::string path_;
    const Clock& clock_;
    std::string propertyId_;
    std::optional<std::string> lastError_;
};

}  // namespace rt
