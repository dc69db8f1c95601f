#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/platform/Platform.h"
#include "runtime/time/Clock.h"

namespace rt {

// No display and no waiting: a manual clock that each frame moves on by exactly 1000/fps ms,
// and input only from injectInput (scripts, tests). Runs are repeatable and as fast as the
// machine allows.
class HeadlessPlatform : public Platform {
public:
    // An empty `dataDir` means a fresh temporary directory, made on first use and removed
    // with the platform. The wall clock starts at `startEpochMs` (a replayed session's start),
    // or at the real time now.
    explicit HeadlessPlatform(std::string dataDir = "", std::optional<double> startEpochMs = std::nullopt);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Clock& clock() override { return clock_; }
    ManualClock& manualClock() { return clock_; }
    // Advances by 1000/frameRate ms (100 s at the background rate of 0.01), or only up to
    // `wakeAtMs` when that comes sooner.
    void waitForNextFrame(double frameRate, double wakeAtMs) override;
    std::vector<InputEvent> takeInput() override;
    void injectInput(const InputEvent& e) override { input_.push_back(e); }
    // Nothing to show: screenshots are taken with Renderer::snapshot.
    Redrawn present(Stage&) override { return {}; }
    bool hasDisplay() const override { return false; }

    DeviceInfo device() const override { return device_; }
    // Tests pretend to be another device (a phone of some size and make).
    void setDevice(DeviceInfo d) { device_ = std::move(d); }
    // Records the address instead of opening it.
    bool openUrl(const std::string& url) override;
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    std::string userDataDir() const override;
    // Keeps the look the game asked for, so tests can read what a window would show.
    void setCursor(Cursor c) override { cursor_ = c; }
    Cursor cursor() const { return cursor_; }

private:
    ManualClock clock_;
    DeviceInfo device_{"", "", "headless", "0"};
    double anchorRate_ = 0;
    double anchorMs_ = 0;
    long long framesSinceAnchor_ = 0;
    std::vector<InputEvent> input_;
    std::vector<std::string> openedUrls_;
    Cursor cursor_ = Cursor::Arrow;
    mutable std::string dataDir_;
    mutable bool ownsDataDir_ = false;
};

}  // namespace rt
