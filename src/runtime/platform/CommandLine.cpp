/*
 * Turns the program's arguments into a checked CommandLine and supplies the help text. parse()
 * reads the options one by one, converting numbers strictly, and afterwards checks combinations
 * and files. Unusable input found by these checks is reported as a CommandLineError whose message
 * names the argument at fault.
 */
#include "runtime/platform/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <type_traits>

namespace rt {

namespace {

template <class T>
T wholeNumber(const std::string& option, const std::string& value) {
    T n{};
    const char* end = value.data() + value.size();
    auto [p, ec] = std::from_chars(value.data(), end, n);
    // The number must use up the whole value: "30" passes, "30x" stops early and fails, and a
    // number too large for T sets `ec`.
    bool ok = ec == std::errc() && p == end && !value.empty();
    // Signed types would accept "-5", so it is refused here; for unsigned types from_chars already
    // refuses the minus sign.
    if constexpr (std::is_signed_v<T>) ok = ok && n >= 0;
    if (!ok)
        throw CommandLineError(option + ": expects a whole number from 0, not \"" + value + "\"");
    return n;
}

}  // namespace

// Written by hand, not derived from parse(), so an option added there must be added here as well.
std::string CommandLine::usage() {
    return "usage: munyari [options]\n"
           "With no options the game opens in a window.\n"
           "\n"
           "  --headless        run without a window, on a manual clock (needs --script or --frames)\n"
           "  --script FILE     play the commands of FILE (also in the window, in real time)\n"
           "  --frames N        stop after N frames (after the script, when there is one)\n"
           "  --seed N          seed the random engine, for a repeatable run\n"
           "  --data-dir DIR    keep the player's data in DIR instead of the user data folder\n"
           "  --log FILE        write diagnostic lines to FILE instead of stderr\n"
           "  --dump-save       print the save record (after the start-up load) and exit\n"
           "  --no-ads          run without adverts (no banner, interstitials or video offer)\n"
           "  --help            show this text\n"
           "\n"
           "Script commands, one a line (# starts a comment):\n"
           "  tap X Y | press X Y | move X Y | release X Y   pointer input at a stage point\n"
           "  tap-on NAME       tap the front-most visible object with that instance or symbol name\n"
           "  frames N          let N frames run\n"
           "  wait MS           let frames run until MS milliseconds have passed\n"
           "  background MS     go to the background for MS milliseconds, then come back\n"
           "  key back          press the back key\n"
           "  shot PATH         save a PNG of the stage\n"
           "  tree              print the display tree\n"
           "  quit              end the game\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            // An argument starting with "--" is taken as the next option, so "--script --seed 5"
            // reports a missing value for --script.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                throw CommandLineError(a + ": missing value");
            // Moves the loop's own index: for "--frames 30" at index 0 it returns argument 1, and
            // the loop goes on at 2.
            return args[++i];
        };
        // An option needs an entry here as well as a branch below; without this entry it is
        // rejected as unknown.
        const bool known = a == "--help" || a == "--headless" || a == "--script" || a == "--seed" ||
                           a == "--data-dir" || a == "--frames" || a == "--log" || a == "--dump-save" ||
                           a == "--no-ads";
        if (!known) throw CommandLineError("unknown option \"" + a + "\" (see --help)");
        // Applies to plain switches too: a second --headless is an error.
        for (const auto& g : given)
            if (g == a) throw CommandLineError(a + ": given twice");
        given.push_back(a);

        if (a == "--help") cl.help = true;
        else if (a == "--headless") cl.headless = true;
        else if (a == "--script") cl.scriptPath = value();
        else if (a == "--seed") cl.seed = wholeNumber<uint64_t>(a, value());
        else if (a == "--frames") cl.frames = wholeNumber<long long>(a, value());
        else if (a == "--data-dir") cl.dataDir = value();
        else if (a == "--log") cl.logPath = value();
        else if (a == "--dump-save") cl.dumpSave = true;
        else if (a == "--no-ads") cl.noAds = true;
    }
    // Help skips the checks below, but not those of the loop: an unknown option beside --help
    // still throws.
    if (cl.help) return cl;
    if (cl.headless && cl.scriptPath.empty() && !cl.frames)
        throw CommandLineError("--headless: needs --script FILE or --frames N (it would never end)");
    // Directories are tested separately because opening one as a stream can succeed on some
    // platforms. The stream is a temporary, so the file is closed again at once.
    if (!cl.scriptPath.empty() && (std::filesystem::is_directory(cl.scriptPath) || !std::ifstream(cl.scriptPath)))
        throw CommandLineError("--script: cannot read \"" + cl.scriptPath + "\"");
    if (!cl.logPath.empty()) {
        // Append mode tests that the file can be written without emptying an existing log; a
        // missing file is created.
        FILE* f = std::fopen(cl.logPath.c_str(), "a");
        if (!f) throw CommandLineError("--log: cannot write \"" + cl.logPath + "\"");
        std::fclose(f);
    }
    return cl;
}

}  // namespace rt
