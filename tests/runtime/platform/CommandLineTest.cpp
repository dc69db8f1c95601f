/*
 * Checks how CommandLine::parse() turns arguments into settings and which message each bad
 * argument gives. Failures arrive as a CommandLineError, which parseError() turns into text so
 * that a table can compare them. Parsing already tests that the script can be read and the log
 * written, so the tests put a real script on disk first.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/CommandLine.h"

namespace rt {
namespace {

using Args = std::vector<std::string>;

// The fixed text for success makes a case that wrongly parses fail its comparison.
std::string parseError(const Args& args) {
    try {
        CommandLine::parse(args);
    } catch (const CommandLineError& e) {
        return e.what();
    }
    return "(parsed)";
}

std::string existingScript() {
    const std::string dir = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/platform";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/cli-script.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out.
    std::ofstream(path) << "frames 1\n";
    return path;
}

TEST(CommandLine, NoArgumentsPlaysInAWindow) {
    const CommandLine cl = CommandLine::parse({});
    EXPECT_FALSE(cl.headless);
    EXPECT_FALSE(cl.help);
    EXPECT_TRUE(cl.scriptPath.empty());
    EXPECT_FALSE(cl.frames);
    EXPECT_FALSE(cl.seed);
}

TEST(CommandLine, ReadsEveryOption) {
    const std::string script = existingScript();
    // existingScript() has already made the directory, which the log path needs to be writable.
    const std::string log = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/platform/cli.log";
    // The seed is the largest 64-bit unsigned value, and 0 frames is a given value, not the same
    // as no --frames.
    const CommandLine cl = CommandLine::parse({"--headless", "--script", script, "--seed", "18446744073709551615",
                                               "--data-dir", "some/dir", "--frames", "0", "--log", log});
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.scriptPath, script);
    EXPECT_EQ(cl.seed, 18446744073709551615ull);
    EXPECT_EQ(cl.dataDir, "some/dir");
    EXPECT_EQ(cl.frames, 0);
    EXPECT_EQ(cl.logPath, log);
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::parse({"--headless", "--frames", "3"}).headless);
}

TEST(CommandLine, EveryBadArgumentIsNamed) {
    const std::string script = existingScript();
    struct Case { Args args; std::string expected; };
    // An option that follows, as in --script --headless, is not taken as the value, yet -1 is, and
    // then fails as a number. The seed ending in 616 is one above the largest accepted. The --log
    // case passes a readable script so that only the log is at fault.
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
    };
    for (const auto& c : cases) EXPECT_EQ(parseError(c.args), c.expected) << c.args.front();
}

}  // namespace
}  // namespace rt
