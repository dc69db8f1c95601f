#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// A bad argument; the message names it. The program prints it and exits with code 2.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options of the one binary. No arguments: play in a window.
struct CommandLine {
    // The advert service of the run.
    enum class Ads {
        Platform,  // the platform's own: house adverts in a window, the recording fake headless
        None,      // --ads none (or --no-ads): none at all, so no banner, interstitials or video offer
        House,     // --ads house: our house adverts, headless too (on the manual clock)
    };

    bool help = false;
    bool headless = false;
    std::string scriptPath;
    std::optional<uint64_t> seed;
    std::string dataDir;
    // Frames to run before stopping (after the script, when there is one), at most Script::MAX_FRAMES.
    std::optional<long long> frames;
    std::string logPath;
    // The session is recorded to this file as a script that replays it (none when empty).
    std::string recordPath;
    // Every frame's cost, a line each, appended to this file (none when empty).
    std::string frameTimesPath;
    // Print the save record as its debug listing (after the game's own start-up load) and exit.
    bool dumpSave = false;
    // Read every shipped asset file, name each faulty one and exit, touching nothing else.
    bool checkAssets = false;
    Ads ads = Ads::Platform;
    // Trace lines on stderr too (they go to the log file in any case).
    bool verbose = false;

    // `args` without the program name. Checks that the script is a readable plain file within
    // Script::MAX_BYTES and the log and the frame times can be written (made when missing), nothing
    // more: nothing of the player's data is touched. Throws CommandLineError.
    static CommandLine parse(const std::vector<std::string>& args);
    static std::string usage();
};

}  // namespace rt
