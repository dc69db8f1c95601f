#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/platform/MessageText.h"

namespace rt {

class DisplayObject;
class Runtime;
class SessionRecorder;
class Stage;

// A fault in a script; the message starts with "SCRIPT:LINE: ".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptCommand {
    enum class Kind { Tap, Press, Move, Release, TapOn, Frames, Wait, Background, KeyBack, KeyDown, KeyUp, Shot, Tree,
                      Quit, At };
    Kind kind;
    int line = 0;
    Point point{};       // tap, press, move, release
    long long frames = 0;
    double ms = 0;       // wait, background; at's clock time
    std::string text;    // tap-on's name, shot's path
};

// A parsed script: one command per line, `#` starts a comment, blank lines are skipped.
class Script {
public:
    // Bounds a hand-written script never needs; beyond them the file is refused, so a
    // mistyped path or number fails at once instead of never ending. A recorded session
    // writes about 15 bytes a frame: 16 MiB hold some ten hours of play.
    static constexpr std::uintmax_t MAX_BYTES = 16 << 20;
    static constexpr double MAX_COORDINATE = 100000;    // tap X Y ...: from -MAX to MAX
    static constexpr long long MAX_FRAMES = 5000000;    // frames N (and --frames): 46 hours at 30 fps
    static constexpr double MAX_MS = 24 * 3600 * 1000;  // wait MS, background MS: one day

    // Throws ScriptError naming the first bad line.
    static Script parse(const std::string& text, const std::string& fileName);
    // Throws ScriptError when the file cannot be read, is not a plain file (a FIFO or device is
    // refused without waiting on it), holds more than MAX_BYTES or has a bad line.
    static Script load(const std::string& path);

    const std::string& fileName() const { return fileName_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // `seed N` and `epoch MS` (given before the first command that plays): the random engine's seed
    // and the wall clock at the start of the session, which the run takes before the game starts.
    const std::optional<uint64_t>& seed() const { return seed_; }
    const std::optional<double>& epochMs() const { return epochMs_; }

private:
    std::string fileName_;
    std::vector<ScriptCommand> commands_;
    std::optional<uint64_t> seed_;
    std::optional<double> epochMs_;
};

// Plays a script into a running game, one frame at a time, through the platform's input queue
// (so it drives the window build as well as the headless one). Input commands take the frame
// they are given in; `shot`, `tree` and `quit` take none, so a shot shows the last frame run.
class ScriptRunner {
public:
    // `stageColor` (0xRRGGBB) is painted under the stage in shots; `tree` prints to `out`.
    ScriptRunner(Script script, uint32_t stageColor, std::ostream& out);

    // A recording of this run gets the script's shots and trees at the points they are taken.
    void setRecorder(SessionRecorder* recorder) { recorder_ = recorder; }

    // Acts for the frame about to run. Throws ScriptError when a command cannot be carried
    // out (no object for tap-on, a shot that cannot be written).
    void act(Runtime& runtime);
    // The clock time a waiting command needs a frame at, or -1.
    double wakeAtMs() const;
    // Every command is done (or `quit` ran).
    bool finished() const { return finished_; }
    bool quitRequested() const { return quitRequested_; }

    // The front-most visible object (searched in reverse paint order) whose instance name or
    // symbol name is `name`, or null. Visible: it and its ancestors are, and it paints something.
    static DisplayObject* findVisible(Stage& stage, const std::string& name);
    // One line per object, indented by depth: kind, name, symbol, stage bounds, visibility.
    static void printTree(const DisplayObject& root, std::ostream& out);

private:
    enum class Pending { None, Frames, Wait, Background };
    void fail(const ScriptCommand& c, const std::string& what) const;
    void shoot(Runtime& runtime, const ScriptCommand& c) const;
    // The `at` command due next, past the commands that take no frame, or null.
    const ScriptCommand* nextAt() const;
    // Runs the frame of an `at`: its clock time, then the input (and `background`, `quit`) that
    // follows it in the same frame.
    void runAt(Runtime& runtime, const ScriptCommand& at);
    // `shot` and `tree`, which take no frame.
    static bool isOutput(const ScriptCommand& c);
    void output(Runtime& runtime, const ScriptCommand& c);
    // Carries out an input command; false for any other kind.
    bool inject(Runtime& runtime, const ScriptCommand& c);

    Script script_;
    uint32_t stageColor_;
    std::ostream& out_;
    size_t next_ = 0;
    Pending pending_ = Pending::None;
    long long framesLeft_ = 0;
    double untilMs_ = 0;
    bool finished_ = false;
    bool quitRequested_ = false;
    SessionRecorder* recorder_ = nullptr;
};

}  // namespace rt
