#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/platform/Platform.h"
#include "runtime/time/Clock.h"

namespace rt {

// Records the session being played (--record FILE) as a script that `--headless --script FILE`
// replays to the same state. It stands between the runtime and the real platform: the seed and
// the wall clock at the start (`seed`, `epoch`), then every frame as `at MS` (its clock time)
// followed by the input that arrived for it, each background span as `background MS` with the
// frames it held, and `quit` for the end. The frame times it hands the game are the real
// platform's rounded up to whole microseconds, and the wall clock moves with them from the start,
// so the numbers written are exactly the times the game saw.
class SessionRecorder : public Platform {
public:
    // Throws std::runtime_error naming `path` when it cannot be written.
    SessionRecorder(Platform& played, const std::string& path, uint64_t seed);
    // Writes the end, when finish() was not called.
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // A command that takes no frame (a script's shot or tree), at the point it was carried out.
    void note(const std::string& command);
    // Writes the last frame and `quit`; a deactivation in that frame is the ending's own, which
    // the replay's end delivers again. Returns false when some of the file could not be written.
    bool finish();

    Clock& clock() override { return clock_; }
    void waitForNextFrame(double frameRate, double wakeAtMs) override;
    // The frame's input, recorded after its `at` line.
    std::vector<InputEvent> takeInput() override;
    void injectInput(const InputEvent& e) override { played_.injectInput(e); }
    Redrawn present(Stage& stage) override { return played_.present(stage); }
    bool hasDisplay() const override { return played_.hasDisplay(); }
    DeviceInfo device() const override { return played_.device(); }
    bool openUrl(const std::string& url) override { return played_.openUrl(url); }
    std::string userDataDir() const override { return played_.userDataDir(); }
    void alert(const std::string& message) override { played_.alert(message); }
    void setCursor(Cursor c) override { played_.setCursor(c); }

    // A number as the script reads it back to the same double.
    static std::string number(double v);

private:
    // The frame times and wall clock the game sees while recorded.
    class SessionClock : public Clock {
    public:
        explicit SessionClock(double startEpochMs) : startEpochMs_(startEpochMs) {}
        void setTime(double ms) { setNow(ms); }
        double elapsedMs() const override { return now_; }
        double epochMs() const override { return startEpochMs_ + now_; }

    private:
        double startEpochMs_;
    };

    // The finished frame goes to the file, or waits with the open background span.
    void flushFrame();
    void emit(const std::string& line);

    Platform& played_;
    std::string path_;
    std::ofstream out_;
    SessionClock clock_;
    // The last frame's time in microseconds: recorded frame times are whole ones, at least one apart.
    long long lastMicros_ = 0;
    std::vector<std::string> frame_;
    // While in the background: the lines since the deactivation, whose `background` line
    // (backgroundLine_) learns its span at the activation.
    bool inBackground_ = false;
    double backgroundFromMs_ = 0;
    double backgroundFrameMs_ = -1;
    std::vector<std::string> held_;
    size_t backgroundLine_ = 0;
    bool quit_ = false;
    bool finished_ = false;
};

}  // namespace rt
