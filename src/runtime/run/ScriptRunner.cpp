/*
 * Reads a script's text into a list of commands and plays them against a running game. Parsing
 * checks every argument up front, so a fault in the last line is reported before anything plays.
 * The runner is then called once before each frame: act() goes on from `next_`, injects input
 * through the platform and returns when a frame has to run. Between calls, `pending_` with
 * `untilMs_` or `framesLeft_` holds what it is waiting for. Recorded sessions use `at` commands,
 * which set the clock themselves and put all their input into one frame; commands written by hand
 * get a frame for each input.
 */
#include "runtime/run/ScriptRunner.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Platform.h"
#include "runtime/render/Renderer.h"
#include "runtime/run/SessionRecorder.h"
#include "runtime/time/Clock.h"

namespace rt {

// ---- parsing ------------------------------------------------------------------------------

namespace {

using Kind = ScriptCommand::Kind;

// One row of the command table. `args` gives the number of arguments and the names used in
// messages; what values they may take is decided in the switch of Script::parse, so a new command
// needs a row here and a case there.
struct Syntax {
    const char* name;
    Kind kind;
    std::vector<std::string> args;
};

const std::vector<Syntax>& syntaxes() {
    static const std::vector<Syntax> all = {
        {"tap", Kind::Tap, {"X", "Y"}},
        {"press", Kind::Press, {"X", "Y"}},
        {"move", Kind::Move, {"X", "Y"}},
        {"release", Kind::Release, {"X", "Y"}},
        {"tap-on", Kind::TapOn, {"NAME"}},
        {"frames", Kind::Frames, {"N"}},
        {"wait", Kind::Wait, {"MS"}},
        {"background", Kind::Background, {"MS"}},
        {"key", Kind::KeyBack, {"back"}},
        {"key-down", Kind::KeyDown, {"back"}},
        {"key-up", Kind::KeyUp, {"back"}},
        {"at", Kind::At, {"MS"}},
        {"shot", Kind::Shot, {"PATH"}},
        {"tree", Kind::Tree, {}},
        {"quit", Kind::Quit, {}},
    };
    return all;
}

std::string usage(const Syntax& s) {
    std::string u = s.name;
    for (const auto& a : s.args) u += " " + a;
    return u;
}

// Splits on white space, which also drops the carriage return of a Windows line ending. A # cuts
// the line wherever it stands, so "shot a#b.png" has the path "a". A blank or comment line gives
// no words. There is no quoting, so a name or path with a space in it cannot be written.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool parseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // from_chars accepts "inf" and "nan" as numbers; the isfinite test keeps them out of
    // coordinates and times, where range comparisons with a NaN would all be false and let it
    // through.
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Writes a limit for a message without the decimals std::to_string would give a double.
std::string whole(double n) { return std::to_string(static_cast<long long>(n)); }

// Reads an integer only: "2.0" and "1e3" stop before the end of the word and are refused, although
// parseNumber takes both.
bool parseCount(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= 0;
}

}  // namespace

// Throws a ScriptError at the first bad line, with the file name and line number in front. Blank
// and comment lines are counted too, so the number is the one an editor shows.
Script Script::parse(const std::string& text, const std::string& fileName) {
    Script script;
    script.fileName_ = fileName;
    std::istringstream in(text);
    int lineNo = 0;
    // The time of the latest `at`, kept across lines so that recorded times cannot run backwards.
    double lastAt = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        const std::string where = printable(fileName) + ":" + std::to_string(lineNo) + ": ";
        // The session's start: taken before the game starts, so before anything plays.
        if (w[0] == "seed" || w[0] == "epoch") {
            const std::string name = w[0];
            const std::string arg = name == "seed" ? "N" : "MS";
            if (w.size() != 2)
                throw ScriptError(where + name + " " + arg + " needs 1 argument, got " + std::to_string(w.size() - 1));
            // `seed` and `epoch` are not stored as commands, so either may come first and both
            // still find the list empty. Any playing command before them makes this fail.
            if (!script.commands_.empty())
                throw ScriptError(where + name + ": must come before the first command that plays");
            const bool given = name == "seed" ? script.seed_.has_value() : script.epochMs_.has_value();
            if (given) throw ScriptError(where + name + ": given twice");
            const char* end = w[1].data() + w[1].size();
            if (name == "seed") {
                uint64_t seed = 0;
                auto [p, ec] = std::from_chars(w[1].data(), end, seed);
                if (ec != std::errc() || p != end)
                    throw ScriptError(where + "seed: N must be a whole number from 0, not \"" + printable(w[1]) + "\"");
                script.seed_ = seed;
            } else {
                double ms = 0;
                if (!parseNumber(w[1], ms) || ms < 0)
                    throw ScriptError(where + "epoch: MS must be a number from 0, not \"" + printable(w[1]) + "\"");
                script.epochMs_ = ms;
            }
            continue;
        }
        const Syntax* syntax = nullptr;
        for (const auto& s : syntaxes())
            if (w[0] == s.name) syntax = &s;
        if (!syntax) throw ScriptError(where + "unknown command \"" + printable(w[0]) + "\"");
        const size_t given = w.size() - 1;
        if (given != syntax->args.size()) {
            const std::string expected = syntax->args.empty()
                                             ? std::string(syntax->name) + " takes no arguments"
                                             : usage(*syntax) + " needs " + std::to_string(syntax->args.size()) +
                                                   (syntax->args.size() == 1 ? " argument" : " arguments");
            throw ScriptError(where + expected + ", got " + std::to_string(given));
        }
        ScriptCommand c{syntax->kind, lineNo, {}, 0, 0, {}};
        // Builds the error without throwing it; the callers write the throw. `i` counts words with
        // the command as 0, so the argument's name is at i - 1: for "tap 5 x", fault(2, ...)
        // quotes "x" and calls it Y.
        auto fault = [&](size_t i, const std::string& what) {
            return ScriptError(where + syntax->name + ": " + syntax->args[i - 1] + " " + what + ", not \"" +
                               printable(w[i]) + "\"");
        };
        auto number = [&](size_t i) {
            double v = 0;
            if (!parseNumber(w[i], v)) throw fault(i, "must be a number");
            return v;
        };
        auto coordinate = [&](size_t i) {
            const double v = number(i);
            if (std::abs(v) > MAX_COORDINATE)
                throw fault(i, "must be from -" + whole(MAX_COORDINATE) + " to " + whole(MAX_COORDINATE));
            return v;
        };
        switch (c.kind) {
            case Kind::Tap:
            case Kind::Press:
            case Kind::Move:
            case Kind::Release:
                // Braces evaluate from left to right, so when both coordinates are bad the message
                // is about X.
                c.point = {coordinate(1), coordinate(2)};
                break;
            case Kind::Frames:
                if (!parseCount(w[1], c.frames)) throw fault(1, "must be a whole number from 0");
                if (c.frames > MAX_FRAMES) throw fault(1, "must be at most " + std::to_string(MAX_FRAMES));
                break;
            case Kind::Wait:
            case Kind::Background:
                c.ms = number(1);
                if (c.ms < 0) throw fault(1, "must not be negative");
                if (c.ms > MAX_MS) throw fault(1, "must be at most " + whole(MAX_MS) + " (one day)");
                break;
            case Kind::At:
                c.ms = number(1);
                if (c.ms < 0) throw fault(1, "must not be negative");
                // An equal time is allowed, so two recorded frames may share one. Unlike a wait,
                // the value has no upper limit here, as it is a point on the clock and not a
                // length.
                if (c.ms < lastAt) throw fault(1, "must not be before the time of the previous at");
                lastAt = c.ms;
                break;
            case Kind::KeyBack:
            case Kind::KeyDown:
            case Kind::KeyUp:
                if (w[1] != "back")
                    throw ScriptError(where + syntax->name + ": unknown key \"" + printable(w[1]) +
                                      "\" (the only key is back)");
                break;
            // A NUL would cut the path short where the file is opened, and no object's name holds one.
            case Kind::TapOn:
            case Kind::Shot:
                if (printable(w[1]) != w[1]) throw fault(1, "must not hold control characters");
                c.text = w[1];
                break;
            case Kind::Tree:
            case Kind::Quit:
                break;
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

// Reads the whole file and parses it. A failure is noted in `problem` and thrown after the
// descriptor is closed, so the refusals do not leak it.
Script Script::load(const std::string& path) {
    const std::string name = printable(path);
    // O_NONBLOCK: a FIFO opens without waiting for a writer, and is then refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ScriptError(name + ": cannot read the script");
    std::string problem;
    std::string text;
    struct stat st {};
    // Asks about the open descriptor and not the path, so the file checked is the one read, even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        problem = "cannot read the script";
    } else if (!S_ISREG(st.st_mode)) {
        problem = "not a plain file, so not a script";
    } else {
        // Read with the bound too: the file may grow while it is read.
        char chunk[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            // A signal interrupted the read before any data came; that is no failure, so it is
            // tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) problem = "cannot read the script";
            if (n <= 0) break;
            text.append(chunk, static_cast<size_t>(n));
            // Tested after each chunk is added, so the text passes the limit by at most one chunk
            // of 65536 bytes before reading stops.
            if (text.size() > MAX_BYTES) {
                problem = "larger than " + std::to_string(MAX_BYTES >> 20) + " MiB, the most a script may hold";
                break;
            }
        }
    }
    ::close(fd);
    if (!problem.empty()) throw ScriptError(name + ": " + problem);
    return parse(text, path);
}

// ---- running ------------------------------------------------------------------------------

ScriptRunner::ScriptRunner(Script script, uint32_t stageColor, std::ostream& out)
    : script_(std::move(script)), stageColor_(stageColor), out_(out) {}

// A recorded frame's time is met exactly: the platform is woken a hair before it (it may round a
// wake time up to its own frame's time within a microsecond), then the clock is set to it.
constexpr double kAtLeadMs = 2e-3;
// A frame at a recorded activation's time, but for the rounding of the span's sum, is that activation.
constexpr double kAtSpanMs = 1e-6;

// Tells the platform when the next frame is wanted, or -1 for no particular time. A coming `at`
// goes before the end of a background, because recorded background frames have their own times.
// With "at 1000" next, the answer is 999.998.
double ScriptRunner::wakeAtMs() const {
    if (finished_) return -1;
    if (pending_ == Pending::None || pending_ == Pending::Background)
        if (const ScriptCommand* at = nextAt()) return std::max(0.0, at->ms - kAtLeadMs);
    return pending_ == Pending::Wait || pending_ == Pending::Background ? untilMs_ : -1;
}

// Finds the `at` that comes next, looking past shots and trees only, since they take no frame of
// their own. For "tree, at 50" it gives the `at`; for "tap 1 1, at 50" it gives null, because the
// tap needs a frame first.
const ScriptCommand* ScriptRunner::nextAt() const {
    for (size_t i = next_; i < script_.commands().size(); ++i) {
        const ScriptCommand& c = script_.commands()[i];
        if (c.kind == Kind::At) return &c;
        if (!isOutput(c)) return nullptr;
    }
    return nullptr;
}

bool ScriptRunner::isOutput(const ScriptCommand& c) { return c.kind == Kind::Shot || c.kind == Kind::Tree; }

void ScriptRunner::output(Runtime& runtime, const ScriptCommand& c) {
    if (c.kind == Kind::Shot) shoot(runtime, c);
    else printTree(runtime.stage(), out_);
    // Noted after the work is done, so a shot that failed and threw does not enter the recording.
    if (recorder_) recorder_->note(c.kind == Kind::Shot ? "shot " + c.text : "tree");
}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& what) const {
    throw ScriptError(printable(script_.fileName()) + ":" + std::to_string(c.line) + ": " + what);
}

// Queues the input of a pointer or key command and returns true. False means the command is no
// input and nothing was queued; both callers depend on that to handle the remaining kinds
// themselves.
bool ScriptRunner::inject(Runtime& runtime, const ScriptCommand& c) {
    Platform& platform = runtime.platform();
    auto input = [&](InputEvent::Kind kind, Point p = {}, int key = 0) { platform.injectInput({kind, p, key}); };
    switch (c.kind) {
        case Kind::Tap:
            // Press and release are queued together, so the game meets both in the same frame.
            input(InputEvent::Kind::PointerPress, c.point);
            input(InputEvent::Kind::PointerRelease, c.point);
            return true;
        case Kind::Press: input(InputEvent::Kind::PointerPress, c.point); return true;
        case Kind::Move: input(InputEvent::Kind::PointerMove, c.point); return true;
        case Kind::Release: input(InputEvent::Kind::PointerRelease, c.point); return true;
        case Kind::TapOn: {
            DisplayObject* o = findVisible(runtime.stage(), c.text);
            if (!o) fail(c, "tap-on: no visible object named \"" + c.text + "\"");
            const Rect b = o->getBounds(nullptr);
            // The middle of the bounding box: bounds of (10, 20, 100, 40) give (60, 40). The tap
            // is an ordinary pointer input at that point, so whatever the game finds there
            // receives it, which may be an object in front of the named one.
            const Point centre{b.x + b.width / 2, b.y + b.height / 2};
            input(InputEvent::Kind::PointerPress, centre);
            input(InputEvent::Kind::PointerRelease, centre);
            return true;
        }
        case Kind::KeyBack:
            input(InputEvent::Kind::KeyDown, {}, KeyboardEvent::BACK);
            input(InputEvent::Kind::KeyUp, {}, KeyboardEvent::BACK);
            return true;
        case Kind::KeyDown: input(InputEvent::Kind::KeyDown, {}, KeyboardEvent::BACK); return true;
        case Kind::KeyUp: input(InputEvent::Kind::KeyUp, {}, KeyboardEvent::BACK); return true;
        default: return false;
    }
}

// Plays one recorded frame: sets the clock, then queues every input that follows, up to the next
// command that is neither input, `background` nor `quit`. `next_` must already be past the `at`
// itself, and is left on the command that stopped the loop for the next act().
void ScriptRunner::runAt(Runtime& runtime, const ScriptCommand& at) {
    Clock& clock = runtime.clock();
    // The clock is moved forward only; if it has already passed the recorded time, it stays where
    // it is.
    if (clock.nowMs() < at.ms) clock.setNow(at.ms);
    for (; next_ < script_.commands().size(); ++next_) {
        const ScriptCommand& c = script_.commands()[next_];
        if (inject(runtime, c)) continue;
        if (c.kind == Kind::Background) {
            runtime.platform().injectInput({InputEvent::Kind::Deactivate});
            pending_ = Pending::Background;
            // Counted from the recorded time and not the clock, so the end falls where the
            // recording had it: "at 1000" with "background 3000" ends at 4000. The loop then goes
            // on, as more input may belong to the same frame.
            untilMs_ = at.ms + c.ms;
        } else if (c.kind == Kind::Quit) {
            // Returning skips the loop's own increment, so the `quit` is stepped over here.
            ++next_;
            quitRequested_ = finished_ = true;
            return;
        } else {
            return;
        }
    }
}

// Called once before each frame. It loops over commands that need no frame and returns as soon as
// one does. On entry it first settles what the previous command was waiting for.
void ScriptRunner::act(Runtime& runtime) {
    if (finished_) return;
    Platform& platform = runtime.platform();
    const double now = runtime.clock().nowMs();
    auto input = [&](InputEvent::Kind kind) { platform.injectInput({kind}); };

    for (;;) {
        switch (pending_) {
            case Pending::None: break;
            case Pending::Frames:
                // "frames 2" sets the count to 2; this call and the next each take one off and
                // return, and the call after that finds 0 and moves on. "frames 0" therefore costs
                // no frame.
                if (framesLeft_ > 0) {
                    --framesLeft_;
                    return;
                }
                break;
            // Within a microsecond counts as reached: frame times are sums of 1000/fps.
            case Pending::Wait:
                if (now < untilMs_ - 1e-3) return;
                break;
            case Pending::Background:
                // A recorded background: its frames come at their own times.
                while (next_ < script_.commands().size() && isOutput(script_.commands()[next_]))
                    output(runtime, script_.commands()[next_++]);
                // An `at` inside a background is a frame that ran while the game was inactive. One
                // at or after the end of the span is the frame that woke the game, so the
                // activation is queued before runAt adds that frame's own input.
                if (next_ < script_.commands().size() && script_.commands()[next_].kind == Kind::At) {
                    const ScriptCommand& at = script_.commands()[next_++];
                    if (at.ms >= untilMs_ - kAtSpanMs) {
                        pending_ = Pending::None;
                        input(InputEvent::Kind::Activate);
                    }
                    runAt(runtime, at);
                    return;
                }
                if (now < untilMs_ - 1e-3) return;
                // The activation gets a frame to itself; the command after the background is read
                // on the next call.
                pending_ = Pending::None;
                input(InputEvent::Kind::Activate);
                return;
        }
        pending_ = Pending::None;
        // Noticed only when a command is looked for, so a script ending in "wait 500" is finished
        // once the wait is over, not when it begins.
        if (next_ >= script_.commands().size()) {
            finished_ = true;
            return;
        }
        // Stepped over before it is played: runAt relies on `next_` being past its `at`.
        const ScriptCommand& c = script_.commands()[next_++];
        // One input command per frame, so "press" and "release" on separate lines reach the game
        // in separate frames, while a "tap" puts both in one.
        if (inject(runtime, c)) return;
        switch (c.kind) {
            case Kind::At: runAt(runtime, c); return;
            case Kind::Frames:
                pending_ = Pending::Frames;
                framesLeft_ = c.frames;
                break;
            case Kind::Wait:
                pending_ = Pending::Wait;
                // Measured from the clock at this call. The loop then tests it at once, so "wait
                // 0" goes straight to the next command.
                untilMs_ = now + c.ms;
                break;
            case Kind::Background:
                // The loop comes back to the Background case in this same call, which normally
                // returns there, so the deactivation is delivered by the frame about to run. With
                // "background 0" the activation is queued right behind it.
                input(InputEvent::Kind::Deactivate);
                pending_ = Pending::Background;
                untilMs_ = now + c.ms;
                break;
            case Kind::Shot:
            // Takes no frame: several shots and trees in a row all show the stage as the last
            // frame left it.
            case Kind::Tree: output(runtime, c); break;
            case Kind::Quit:
                quitRequested_ = finished_ = true;
                return;
            default: break;
        }
    }
}

// Draws the stage anew at its own size, one pixel to a stage unit, and not from the window's
// picture, so a shot does not depend on the window's size.
void ScriptRunner::shoot(Runtime& runtime, const ScriptCommand& c) const {
    Stage& stage = runtime.stage();
    const auto image = Renderer::snapshot(stage, int(std::lround(stage.stageWidth())),
                                          int(std::lround(stage.stageHeight())), Matrix{},
                                          0xFF000000u | (stageColor_ & 0xFFFFFFu));
    try {
        const std::filesystem::path path(c.text);
        // "shots/a.png" makes the folder shots if needed; a bare "a.png" has no parent and skips
        // this, since an empty path cannot be created.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        image->writePng(c.text);
    } catch (const std::exception& e) {
        // Folder and PNG failures become a ScriptError carrying the script's line, the type the
        // frame loop catches to let the game save first.
        fail(c, std::string("shot: ") + e.what());
    }
}

// ---- looking at the tree ------------------------------------------------------------------

namespace {

// An object shows only if it and all its ancestors are visible, so the walk goes up to the root.
// Empty bounds are refused as well, as there would be no middle to tap.
bool showsOnStage(const DisplayObject& o) {
    for (const DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible()) return false;
    return !o.getBounds(nullptr).isEmpty();
}

// Reverse paint order: the children from the front one back, each before its container.
DisplayObject* findFrontMost(DisplayObject& o, const std::string& name) {
    if (auto* c = dynamic_cast<Container*>(&o)) {
        const auto& kids = c->children();
        // The index is unsigned, so it is tested before it is decremented: three children are
        // visited as 2, 1, 0, and an empty list is not entered.
        for (size_t i = kids.size(); i-- > 0;)
            if (DisplayObject* hit = findFrontMost(*kids[i], name)) return hit;
    }
    // A match that does not show is passed over and the search goes on, so a hidden object does
    // not mask a visible one of the same name behind it.
    if ((o.name() == name || o.symbolName() == name) && showsOnStage(o)) return &o;
    return nullptr;
}

// dynamic_cast also succeeds for a base class, so a derived type has to be tested before its base.
// A new kind of container placed after the Container line would be printed as "Container".
const char* kindOf(const DisplayObject& o) {
    if (dynamic_cast<const Stage*>(&o)) return "Stage";
    if (dynamic_cast<const Button*>(&o)) return "Button";
    if (dynamic_cast<const Clip*>(&o)) return "Clip";
    if (dynamic_cast<const Container*>(&o)) return "Container";
    if (dynamic_cast<const Shape*>(&o)) return "Shape";
    if (dynamic_cast<const TextField*>(&o)) return "TextField";
    if (dynamic_cast<const Bitmap*>(&o)) return "Bitmap";
    return "DisplayObject";
}

// Prints an object and then its children in paint order, two spaces deeper per level. Hidden
// objects are listed too, and the last word is the object's own flag: a child of a hidden
// container can still read "visible".
void printOne(const DisplayObject& o, int depth, std::ostream& out) {
    const Rect b = o.getBounds(nullptr);
    out << std::string(size_t(depth) * 2, ' ') << kindOf(o) << " name=\"" << o.name() << "\" symbol=\""
        << o.symbolName() << "\" bounds=(" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << ") "
        << (o.visible() ? "visible" : "hidden") << "\n";
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (const auto& kid : c->children()) printOne(*kid, depth + 1, out);
}

}  // namespace

// Starts from the stage's children, so the stage itself is never the answer, even if its name
// matches. Null when nothing fits.
DisplayObject* ScriptRunner::findVisible(Stage& stage, const std::string& name) {
    const auto& kids = stage.children();
    for (size_t i = kids.size(); i-- > 0;)
        if (DisplayObject* hit = findFrontMost(*kids[i], name)) return hit;
    return nullptr;
}

void ScriptRunner::printTree(const DisplayObject& root, std::ostream& out) { printOne(root, 0, out); }

}  // namespace rt
