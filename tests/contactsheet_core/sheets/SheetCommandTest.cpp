/*
 * Checks how a command line becomes the settings for a contact sheet, without loading a library or
 * drawing. Most cases start from a minimal valid line and append the arguments under test, so a
 * refusal can be traced to what was added. Accepted lines are checked field by field, and refused
 * ones by the exact text of the invalid_argument thrown.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SheetCommand.h"

namespace sheet {
namespace {

// The four options a sheet cannot do without; leaving out one of them is refused by name.
const std::vector<std::string> REQUIRED = {"--library", "lib.json", "--clip", "NetaImage", "--box", "300x300", "--out", "s.png"};

std::vector<std::string> with(std::vector<std::string> extra) {
    // Works on a copy, so REQUIRED stays the same for the next case. The extras come last, so a
    // second --box is read after the valid one and its bad value is still refused.
    std::vector<std::string> args = REQUIRED;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(SheetCommand, ReadsEveryOption) {
    // The frames source splits at the colon and then at the dot after it: data/cards.json, cards,
    // rare. The dot inside the file name is left alone.
    const SheetCommand c = SheetCommand::parse(with({"--under", "NetaFrame", "--under-frames-from", "data/cards.json:cards.rare",
                                                     "--pages", "image", "--silhouettes", "--cell", "80", "--columns", "12",
                                                     "--title", "cards"}));
    EXPECT_EQ(c.library, "lib.json");
    EXPECT_EQ(c.out, "s.png");
    EXPECT_EQ(c.options.clip, "NetaImage");
    EXPECT_EQ(c.options.boxWidth, 300);
    EXPECT_EQ(c.options.boxHeight, 300);
    EXPECT_EQ(c.options.under, "NetaFrame");
    EXPECT_EQ(c.framesFile, "data/cards.json");
    EXPECT_EQ(c.framesKey, "cards");
    EXPECT_EQ(c.framesField, "rare");
    EXPECT_EQ(c.options.pagesChild, "image");
    // --silhouettes adds the black grid to the coloured one, while --silhouettes-only replaces it.
    EXPECT_EQ(c.options.grids, SheetOptions::Grids::Both);
    EXPECT_EQ(c.options.cellPixels, 80);
    EXPECT_EQ(c.options.columns, 12);
    EXPECT_EQ(c.options.title, "cards");
    EXPECT_FALSE(c.help);

    const SheetCommand plain = SheetCommand::parse(with({"--silhouettes-only"}));
    EXPECT_EQ(plain.options.grids, SheetOptions::Grids::Silhouettes);
    EXPECT_TRUE(plain.framesFile.empty());
    // Help is accepted without the required options.
    EXPECT_TRUE(SheetCommand::parse({"--help"}).help);
}

TEST(SheetCommand, RefusesABadCommandLineWithOneLineNamingTheArgument) {
    struct Case { std::vector<std::string> args; std::string message; };
    // An empty line lacks all four required options, yet the message names only --library. Of the
    // two bad frame sources, the first has no colon and the second has no dot after its colon.
    const Case cases[] = {
        {{}, "--library: missing"},
        {{"--library", "l.json", "--box", "1x1", "--out", "o.png"}, "--clip: missing"},
        {{"--library", "l.json", "--clip", "C", "--box", "1x1"}, "--out: missing"},
        {{"--library", "l.json", "--clip", "C", "--out", "o.png"}, "--box: missing or empty"},
        {with({"--cell", "ten"}), "--cell: \"ten\" is not a whole number"},
        {with({"--columns", "3.5"}), "--columns: \"3.5\" is not a whole number"},
        {with({"--box", "300"}), "--box: \"300\" is not WIDTHxHEIGHT"},
        {with({"--box", "300xwide"}), "--box: \"wide\" is not a whole number"},
        {with({"--under", "F", "--under-frames-from", "cards.json"}), "--under-frames-from: \"cards.json\" is not FILE:KEY.FIELD"},
        {with({"--under", "F", "--under-frames-from", "cards.json:rare"}), "--under-frames-from: \"cards.json:rare\" is not FILE:KEY.FIELD"},
        {with({"--under-frames-from", "cards.json:cards.rare"}), "--under-frames-from: needs --under"},
        {with({"--colour"}), "unknown option \"--colour\""},
        {with({"sheet.png"}), "unexpected argument \"sheet.png\""},
        {with({"--title"}), "--title: needs a value"},
    };
    for (const Case& c : cases) {
        try {
            SheetCommand::parse(c.args);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace sheet
