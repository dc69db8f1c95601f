/*
 * Feeds argument lists to CommandLine::parse and compares the resulting fields, or the exact error
 * text, with what is expected. Helpers first put real things on disk, a short script, a FIFO and
 * scripts of a chosen size, because parse looks at the paths it is given and not only at the
 * words. Accepted values are read from the returned object, while rejected ones go through
 * parseError, which turns the exception into a string that a table can hold. The limits come from
 * Script and are tried at the last accepted value and one past it.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "runtime/run/CommandLine.h"
#include "runtime/run/ScriptRunner.h"

namespace rt {
namespace {

using Args = std::vector<std::string>;

// Gives the error's text, or "(parsed)" when the arguments are accepted, so a wrongly accepted
// case fails its comparison with a readable value. Exceptions of other types pass through and fail
// the test.
std::string parseError(const Args& args) {
    try {
        CommandLine::parse(args);
    } catch (const CommandLineError& e) {
        return e.what();
    }
    return "(parsed)";
}

std::string outputPath(const std::string& name) {
    const std::string dir = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/platform";
    // With the folder made here, a path handed to --log or --frame-times can be opened for
    // writing. Repeated calls are fine, as an existing folder is no error.
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

std::string existingScript() {
    const std::string path = outputPath("cli-script.txt");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // parse looks at it.
    std::ofstream(path) << "frames 1\n";
    return path;
}

// A FIFO nobody writes to or reads from: opening it the ordinary way would wait for ever.
std::string idleFifo() {
    const std::string path = outputPath("cli-fifo");
    // mkfifo fails when the name exists, so a FIFO left by an earlier run has to go first.
    std::filesystem::remove(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // a string.
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

std::string scriptOfBytes(std::uintmax_t size) {
    // The size is part of the name, so the script at the limit and the one a byte over it do not
    // overwrite each other. The content is blank lines alone, which makes length the one thing
    // that can be wrong with it.
    const std::string path = outputPath("cli-" + std::to_string(size) + ".txt");
    std::ofstream(path) << std::string(size, '\n');
    return path;
}

TEST(CommandLine, NoArgumentsPlaysInAWindow) {
    const CommandLine cl = CommandLine::parse({});
    EXPECT_FALSE(cl.headless);
    EXPECT_FALSE(cl.help);
    EXPECT_TRUE(cl.scriptPath.empty());
    EXPECT_FALSE(cl.frames);
    EXPECT_FALSE(cl.seed);
    EXPECT_EQ(cl.ads, CommandLine::Ads::Platform);
}

// --no-ads stays as it was, the same as --ads none; house adverts can be asked for headless.
TEST(CommandLine, ChoosesTheAdvertService) {
    struct Case { Args args; CommandLine::Ads expected; };
    const Case cases[] = {
        {{"--ads", "none"}, CommandLine::Ads::None},
        {{"--no-ads"}, CommandLine::Ads::None},
        {{"--ads", "house"}, CommandLine::Ads::House},
        {{"--headless", "--frames", "1", "--ads", "house"}, CommandLine::Ads::House},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLine::parse(c.args).ads, c.expected) << c.args.back();
    const std::string usage = CommandLine::usage();
    EXPECT_NE(usage.find("--ads none|house"), std::string::npos);
    EXPECT_NE(usage.find("--no-ads          the same as --ads none"), std::string::npos);
}

TEST(CommandLine, ReadsEveryOption) {
    const std::string script = existingScript();
    const std::string log = outputPath("cli.log");
    const std::string times = outputPath("cli-frame-times.txt");
    // The seed is 2^64 - 1, the largest 64-bit unsigned value, so reading it through a signed type
    // or a double would show. A frame count of 0 is a valid value too, and some/dir is not created
    // by the test.
    const CommandLine cl = CommandLine::parse({"--headless", "--script", script, "--seed", "18446744073709551615",
                                               "--data-dir", "some/dir", "--frames", "0", "--log", log,
                                               "--frame-times", times});
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.scriptPath, script);
    EXPECT_EQ(cl.seed, 18446744073709551615ull);
    EXPECT_EQ(cl.dataDir, "some/dir");
    EXPECT_EQ(cl.frames, 0);
    EXPECT_EQ(cl.logPath, log);
    EXPECT_EQ(cl.frameTimesPath, times);
    EXPECT_TRUE(CommandLine::parse({}).frameTimesPath.empty());
    EXPECT_NE(CommandLine::usage().find("--frame-times FILE"), std::string::npos);
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::parse({"--headless", "--frames", "3"}).headless);
    // The limit itself is accepted; 5000001 is among the bad arguments below.
    EXPECT_EQ(CommandLine::parse({"--frames", "5000000"}).frames, Script::MAX_FRAMES);
    // Exactly MAX_BYTES long, the counterpart of the script one byte longer that must be refused.
    const std::string longest = scriptOfBytes(Script::MAX_BYTES);
    EXPECT_EQ(CommandLine::parse({"--script", longest}).scriptPath, longest);
}

// It prints the record and exits, so a headless run of it ends without a script or --frames.
TEST(CommandLine, DumpSaveRunsHeadlessOnItsOwn) {
    const CommandLine cl = CommandLine::parse({"--headless", "--dump-save", "--data-dir", "d"});
    EXPECT_TRUE(cl.headless);
    EXPECT_TRUE(cl.dumpSave);
}

TEST(CommandLine, EveryBadArgumentIsNamed) {
    const std::string script = existingScript();
    const std::string fifo = idleFifo();
    const std::string tooLong = scriptOfBytes(Script::MAX_BYTES + 1);
    struct Case { Args args; std::string expected; };
    // The order of checks shows in the texts. A word starting with "--" is not taken as a value,
    // so "--script --headless" lacks one, yet "-1" is taken and then refused as a number. 2^64
    // does not fit a seed and reads as no whole number, while 9223372036854775807 fits 64 bits and
    // so meets the frame limit instead. The string built with length 4 keeps its zero byte, which
    // a plain literal would lose, and control bytes must come back escaped, as in \x0a.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\" (see --help)"},
        {{"play"}, "unknown option \"play\" (see --help)"},
        {{"--seed"}, "--seed: missing value"},
        {{"--script", "--headless"}, "--script: missing value"},
        {{"--seed", "x"}, "--seed: expects a whole number from 0, not \"x\""},
        {{"--seed", "-1"}, "--seed: expects a whole number from 0, not \"-1\""},
        {{"--seed", "18446744073709551616"}, "--seed: expects a whole number from 0, not \"18446744073709551616\""},
        {{"--frames", "2.5"}, "--frames: expects a whole number from 0, not \"2.5\""},
        {{"--frames", "-3"}, "--frames: expects a whole number from 0, not \"-3\""},
        {{"--frames", ""}, "--frames: expects a whole number from 0, not \"\""},
        {{"--seed", "1", "--seed", "2"}, "--seed: given twice"},
        {{"--headless"}, "--headless: needs --script FILE or --frames N (it would never end)"},
        {{"--script", "/nonexistent/s.txt"}, "--script: cannot read \"/nonexistent/s.txt\""},
        {{"--script", "/tmp"}, "--script: cannot read \"/tmp\""},
        {{"--script", script, "--log", "/nonexistent/dir/x.log"}, "--log: cannot write \"/nonexistent/dir/x.log\""},
        {{"--data-dir", ""}, "--data-dir: the path is empty"},
        {{"--script", ""}, "--script: the path is empty"},
        {{"--log", ""}, "--log: the path is empty"},
        {{"--frames", "5000001"}, "--frames: must be at most 5000000, not \"5000001\""},
        {{"--frames", "9223372036854775807"}, "--frames: must be at most 5000000, not \"9223372036854775807\""},
        {{"--frames", std::string("1\n2\0", 4)}, "--frames: expects a whole number from 0, not \"1\\x0a2\\x00\""},
        {{"--\x1b[2Jplay"}, "unknown option \"--\\x1b[2Jplay\" (see --help)"},
        {{"--script", "/dev/zero"}, "--script: \"/dev/zero\" is not a plain file, so not a script"},
        {{"--script", fifo}, "--script: \"" + fifo + "\" is not a plain file, so not a script"},
        {{"--script", tooLong}, "--script: \"" + tooLong + "\" is larger than 16 MiB, the most a script may hold"},
        {{"--log", fifo}, "--log: cannot write \"" + fifo + "\""},
        {{"--frame-times"}, "--frame-times: missing value"},
        {{"--frame-times", ""}, "--frame-times: the path is empty"},
        {{"--frame-times", "/nonexistent/dir/t.txt"}, "--frame-times: cannot write \"/nonexistent/dir/t.txt\""},
        {{"--frame-times", "/tmp"}, "--frame-times: cannot write \"/tmp\""},
        {{"--frame-times", fifo}, "--frame-times: cannot write \"" + fifo + "\""},
        {{"--frame-times", "a", "--frame-times", "b"}, "--frame-times: given twice"},
        {{"--ads"}, "--ads: missing value"},
        {{"--ads", "video"}, "--ads: expects none or house, not \"video\""},
        {{"--ads", "House"}, "--ads: expects none or house, not \"House\""},
        {{"--ads", "none", "--ads", "house"}, "--ads: given twice"},
        {{"--ads", "house", "--no-ads"}, "--ads and --no-ads: give only one (--no-ads is --ads none)"},
        {{"--no-ads", "--ads", "none"}, "--ads and --no-ads: give only one (--no-ads is --ads none)"},
    };
    // The label goes through printable because one case starts with an escape character, which
    // would otherwise reach the terminal raw.
    for (const auto& c : cases) EXPECT_EQ(parseError(c.args), c.expected) << printable(c.args.front());
}

}  // namespace
}  // namespace rt
