#include "runtime/platform/headless/HeadlessPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace rt {

HeadlessPlatform::HeadlessPlatform(std::string dataDir, std::optional<double> startEpochMs)
    : clock_(startEpochMs ? ManualClock(*startEpochMs) : ManualClock()), dataDir_(std::move(dataDir)) {}

HeadlessPlatform::~HeadlessPlatform() {
    if (ownsDataDir_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

void HeadlessPlatform::waitForNextFrame(double frameRate, double wakeAtMs) {
    // Frame times are counted from an anchor (n * 1000 / fps), not summed, so 30 frames at
    // 30 fps are exactly 1000 ms and a timer due on a frame's time fires on that frame.
    if (frameRate != anchorRate_) {
        anchorRate_ = frameRate;
        anchorMs_ = clock_.nowMs();
        framesSinceAnchor_ = 0;
    }
    const double next = anchorMs_ + static_cast<double>(framesSinceAnchor_ + 1) * 1000.0 / frameRate;
    // A wake time a hair after the frame's is the frame's time, so a wait ends on its own frame
    // instead of one extra, almost empty one.
    constexpr double kDriftMs = 1e-3;
    if (wakeAtMs >= 0 && wakeAtMs < next - kDriftMs) {
        clock_.setNow(wakeAtMs);
        anchorMs_ = clock_.nowMs();
        framesSinceAnchor_ = 0;
        return;
    }
    ++framesSinceAnchor_;
    clock_.setNow(next);
}

std::vector<InputEvent> HeadlessPlatform::takeInput() {
    std::vector<InputEvent> taken;
    taken.swap(input_);
    return taken;
}

bool HeadlessPlatform::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    return true;
}

std::string HeadlessPlatform::userDataDir() const {
    if (dataDir_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "munyari-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data directory in " +
                                                               std::filesystem::temp_directory_path().string());
        dataDir_ = pattern;
        ownsDataDir_ = true;
    } else {
        std::filesystem::create_directories(dataDir_);
    }
    return dataDir_;
}

}  // namespace rt
