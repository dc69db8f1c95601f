/*
 * Turns the program's arguments into a CommandLine value, or throws a CommandLineError naming the
 * argument at fault. One pass over the arguments checks each option against the known ones and
 * those already given, then stores its value. After the pass come the checks that need the whole
 * set: whether a headless run can end, then whether the named files can be read or written. Those
 * file checks come last, so a mistyped option is reported before a log or recording file is
 * created. The helpers at the top throw the same error type, so a caller has one thing to catch.
 */
#include "runtime/run/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/run/ScriptRunner.h"

namespace rt {

namespace {

// Parses the whole of `value` as a T from 0 to `most`. A number too large for T fails in
// from_chars and gets the "whole number" message; one that fits T but exceeds `most` gets the "at
// most" message.
template <class T>
T wholeNumber(const std::string& option, const std::string& value, T most = std::numeric_limits<T>::max()) {
    T n{};
    const char* end = value.data() + value.size();
    auto [p, ec] = std::from_chars(value.data(), end, n);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // must be compared too: "12x" parses as 12 with `p` on the x and is refused.
    bool ok = ec == std::errc() && p == end && !value.empty();
    // For an unsigned T from_chars takes no minus sign, so "-1" has failed already; a signed T
    // would accept it.
    if constexpr (std::is_signed_v<T>) ok = ok && n >= 0;
    if (!ok)
        throw CommandLineError(option + ": expects a whole number from 0, not \"" + printable(value) + "\"");
    // A value that gets here has parsed as a number, so the message can quote it without
    // printable().
    if (n > most)
        throw CommandLineError(option + ": must be at most " + std::to_string(most) + ", not \"" + value + "\"");
    return n;
}

// The match is exact and case-sensitive. Ads::Platform has no word here: it is what stays when
// neither advert option is given.
CommandLine::Ads adsNamed(const std::string& value) {
    if (value == "none") return CommandLine::Ads::None;
    if (value == "house") return CommandLine::Ads::House;
    throw CommandLineError("--ads: expects none or house, not \"" + printable(value) + "\"");
}

// Looks without opening: opening a FIFO would wait for a writer.
void checkScript(const std::string& path) {
    const std::string name = std::string("\"").append(printable(path)).append("\"");
    struct stat st {};
    // stat follows symbolic links, so a link to a script is judged by its target. A directory is
    // refused here with the unreadable files; other special files get their own message below.
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || ::access(path.c_str(), R_OK) != 0)
        throw CommandLineError("--script: cannot read " + name);
    if (!S_ISREG(st.st_mode)) throw CommandLineError("--script: " + name + " is not a plain file, so not a script");
    // A file of exactly MAX_BYTES passes. Script::load applies the same bound again while reading,
    // since the file can change after this check.
    if (static_cast<std::uintmax_t>(st.st_size) > Script::MAX_BYTES)
        throw CommandLineError("--script: " + name + " is larger than " + std::to_string(Script::MAX_BYTES >> 20) +
                               " MiB, the most a script may hold");
}

// Made when missing, as the file will be. O_NONBLOCK: a FIFO nobody reads fails here instead of
// waiting for a reader.
void checkWritable(const std::string& option, const std::string& path) {
    // There is no O_TRUNC, so a file that exists keeps its contents through this check. The
    // descriptor is closed at once; what remains of a successful check is at most a new, empty
    // file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) throw CommandLineError(option + ": cannot write \"" + printable(path) + "\"");
    ::close(fd);
}

}  // namespace

// The text is written by hand and not derived from the parser, so an option added to parse() or a
// command added to the script syntax needs its line here as well.
std::string CommandLine::usage() {
    return "usage: munyari [options]\n"
           "With no options the game opens in a window.\n"
           "\n"
           "  --headless        run without a window, on a manual clock (needs --script or --frames)\n"
           "  --script FILE     play the commands of FILE (also in the window, in real time)\n"
           "  --frames N        stop after N frames (after the script, when there is one)\n"
           "  --seed N          seed the random engine, for a repeatable run\n"
           "  --data-dir DIR    keep the player's data in DIR instead of the user data folder\n"
           "  --log FILE        write diagnostic lines to FILE instead of the data folder's munyari.log\n"
           "  --frame-times FILE  append a line per frame to FILE: frame, ms since the start, update ms,\n"
           "                    draw ms, what was redrawn (full, or none when nothing changed)\n"
           "  --record FILE     write the session as a script that --headless --script FILE replays\n"
           "                    to the same state (the seed, every input and frame time, the\n"
           "                    background spans)\n"
           "  --dump-save       print the save record (after the start-up load) and exit\n"
           "  --check-assets    read every picture and sound the game ships, name each faulty file in\n"
           "                    a line and exit (2 when any is faulty); no window, no data folder\n"
           "  --ads none|house  none: run without adverts (no banner, interstitials or video offer);\n"
           "                    house: our own house adverts, drawn locally (a window's default),\n"
           "                    headless too, so a script can watch the video and close it\n"
           "  --no-ads          the same as --ads none\n"
           "  --verbose         also write the diagnostic lines to stderr\n"
           "  --help            show this text\n"
           "\n"
           "Script commands, one a line (# starts a comment):\n"
           "  tap X Y | press X Y | move X Y | release X Y   pointer input at a stage point\n"
           "  tap-on NAME       tap the front-most visible object with that instance or symbol name\n"
           "  frames N          let N frames run\n"
           "  wait MS           let frames run until MS milliseconds have passed\n"
           "  background MS     go to the background for MS milliseconds, then come back\n"
           "  key back          press the back key (key-down back, key-up back: one half)\n"
           "  at MS             run the next frame at MS on the clock, with the input after it\n"
           "  seed N, epoch MS  first in a script: the seed and the wall clock at the start\n"
           "  shot PATH         save a PNG of the stage\n"
           "  tree              print the display tree\n"
           "  quit              end the game\n";
}

// Throws at the first fault met, so one run reports one problem. The path checks at the end create
// missing output files, even if a later check then fails.
CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` onto it, so the loop does not read it
        // as an option. Anything starting with "--" counts as the next option: in "--script
        // --headless" the script's value is missing. "-5" does pass, and is left to wholeNumber to
        // refuse.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                throw CommandLineError(a + ": missing value");
            return args[++i];
        };
        // An empty path would quietly mean the default (no script, stderr, the user data folder).
        auto path = [&]() -> const std::string& {
            const std::string& v = value();
            if (v.empty()) throw CommandLineError(a + ": the path is empty");
            return v;
        };
        // This list and the chain of branches below must name the same options. One named here but
        // not below would be accepted and silently do nothing.
        const bool known = a == "--help" || a == "--headless" || a == "--script" || a == "--seed" ||
                           a == "--data-dir" || a == "--frames" || a == "--log" || a == "--dump-save" ||
                           a == "--ads" || a == "--no-ads" || a == "--verbose" ||
                           a == "--frame-times" || a == "--check-assets" || a == "--record";
        if (!known) throw CommandLineError("unknown option \"" + printable(a) + "\" (see --help)");
        // Compares with the options seen so far, never with their values, so two different scripts
        // are still "given twice". The advert pair is tested in both orders, because either may
        // come first.
        for (const auto& g : given) {
            if (g == a) throw CommandLineError(a + ": given twice");
            if ((g == "--ads" && a == "--no-ads") || (g == "--no-ads" && a == "--ads"))
                throw CommandLineError("--ads and --no-ads: give only one (--no-ads is --ads none)");
        }
        given.push_back(a);

        if (a == "--help") cl.help = true;
        else if (a == "--headless") cl.headless = true;
        else if (a == "--script") cl.scriptPath = path();
        else if (a == "--seed") cl.seed = wholeNumber<uint64_t>(a, value());
        else if (a == "--frames") cl.frames = wholeNumber<long long>(a, value(), Script::MAX_FRAMES);
        else if (a == "--data-dir") cl.dataDir = path();
        else if (a == "--log") cl.logPath = path();
        else if (a == "--frame-times") cl.frameTimesPath = path();
        else if (a == "--record") cl.recordPath = path();
        else if (a == "--dump-save") cl.dumpSave = true;
        else if (a == "--check-assets") cl.checkAssets = true;
        else if (a == "--ads") cl.ads = adsNamed(value());
        else if (a == "--no-ads") cl.ads = Ads::None;
        else if (a == "--verbose") cl.verbose = true;
    }
    // Help skips the checks below, so asking for it creates no file and needs no readable script.
    // Faults found during the pass above still win over it.
    if (cl.help) return cl;
    // --dump-save prints and exits before the game runs, so it ends without either.
    if (cl.headless && cl.scriptPath.empty() && !cl.frames && !cl.dumpSave)
        throw CommandLineError("--headless: needs --script FILE or --frames N (it would never end)");
    // The script is checked before the output files, so an unreadable one stops the start before
    // any of them is made.
    if (!cl.scriptPath.empty()) checkScript(cl.scriptPath);
    if (!cl.logPath.empty()) checkWritable("--log", cl.logPath);
    if (!cl.frameTimesPath.empty()) checkWritable("--frame-times", cl.frameTimesPath);
    if (!cl.recordPath.empty()) {
        std::error_code ec;
        // Compares the files themselves and not the spelling, so "./a.txt" and a link to a.txt
        // both match a.txt. A recording file that does not exist yet makes the call return false
        // through `ec` instead of throwing, and the check passes.
        if (!cl.scriptPath.empty() && std::filesystem::equivalent(cl.scriptPath, cl.recordPath, ec))
            throw CommandLineError("--record: \"" + printable(cl.recordPath) + "\" is the script being played");
        checkWritable("--record", cl.recordPath);
    }
    return cl;
}

}  // namespace rt
