/*
 * Reads the command line in one pass from left to right, then checks that the required options
 * were given. Bad input ends in std::invalid_argument, which main() prints together with the usage
 * text. Limits on cell size and columns are left to the ContactSheet constructor, and the frames
 * file is only named here; main() reads it later.
 */
#include "SheetCommand.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace sheet {

namespace {

// std::stoi stops at the first character it cannot use, so the count of characters read must match
// the whole length: "96px" reads 2 of 4 and is refused. A sign is accepted, so callers must check
// the range.
int wholeNumber(const std::string& option, const std::string& value) {
    size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(value, &used);
    } catch (const std::exception&) {
        // Text without digits and numbers too big for an int both end in the error below.
        used = 0;
    }
    if (used == 0 || used != value.size()) throw std::invalid_argument(option + ": \"" + value + "\" is not a whole number");
    return n;
}

}  // namespace

const char* SheetCommand::usage() {
    return "usage: contactsheet --library LIBRARY.json --clip CLIP --box WIDTHxHEIGHT --out SHEET.png\n"
           "                    [--under CLIP] [--under-frames-from FILE:KEY.FIELD] [--pages CHILD]\n"
           "                    [--silhouettes | --silhouettes-only] [--cell PIXELS] [--columns N] [--title TEXT]\n"
           "Draws every frame of CLIP as a numbered grid; --silhouettes adds the same grid painted black\n"
           "(--silhouettes-only draws that one alone),\n"
           "--under draws another clip beneath each entry (its frame per entry read from a JSON list),\n"
           "--pages shows, for the entries that hold a clip CHILD, one cell per frame of it.\n";
}

SheetCommand SheetCommand::parse(const std::vector<std::string>& args) {
    SheetCommand c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Returns before the checks for required options, so --help works alone. Arguments after
        // it are not read.
        if (a == "--help") {
            c.help = true;
            return c;
        }
        // These two take no value; when both are given, the later one wins.
        if (a == "--silhouettes" || a == "--silhouettes-only") {
            c.options.grids = a == "--silhouettes" ? SheetOptions::Grids::Both : SheetOptions::Grids::Silhouettes;
            continue;
        }
        if (a.rfind("--", 0) != 0) throw std::invalid_argument("unexpected argument \"" + a + "\"");
        // Each name here needs its own branch below, except --under-frames-from, which the final
        // else handles. A new name without a branch would be parsed as FILE:KEY.FIELD.
        static const char* const valued[] = {"--library", "--clip", "--out", "--under", "--pages", "--title",
                                             "--cell", "--columns", "--box", "--under-frames-from"};
        if (std::find(std::begin(valued), std::end(valued), a) == std::end(valued))
            throw std::invalid_argument("unknown option \"" + a + "\"");
        if (i + 1 >= args.size()) throw std::invalid_argument(a + ": needs a value");
        // The value is taken as it is, even if it starts with dashes.
        const std::string& v = args[++i];
        if (a == "--library") {
            c.library = v;
        } else if (a == "--clip") {
            c.options.clip = v;
        } else if (a == "--out") {
            c.out = v;
        } else if (a == "--under") {
            c.options.under = v;
        } else if (a == "--pages") {
            c.options.pagesChild = v;
        } else if (a == "--title") {
            c.options.title = v;
        } else if (a == "--cell") {
            c.options.cellPixels = wholeNumber(a, v);
        } else if (a == "--columns") {
            c.options.columns = wholeNumber(a, v);
        } else if (a == "--box") {
            // Splits at the first x, so "3x4x5" fails when "4x5" is read as a number.
            const size_t x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--box: \"" + v + "\" is not WIDTHxHEIGHT");
            c.options.boxWidth = wholeNumber(a, v.substr(0, x));
            c.options.boxHeight = wholeNumber(a, v.substr(x + 1));
        } else {
            // Searching from the end lets the path hold dots and colons:
            // "data/cards.json:cards.rare" gives the file data/cards.json, the key cards and the
            // field rare. A dot before the colon means that the field is missing.
            const size_t colon = v.rfind(':');
            const size_t dot = v.rfind('.');
            if (colon == std::string::npos || dot == std::string::npos || dot < colon || dot == colon + 1 || dot + 1 == v.size())
                throw std::invalid_argument("--under-frames-from: \"" + v + "\" is not FILE:KEY.FIELD");
            c.framesFile = v.substr(0, colon);
            c.framesKey = v.substr(colon + 1, dot - colon - 1);
            c.framesField = v.substr(dot + 1);
        }
    }
    // An option given with an empty value counts as missing too.
    for (const auto& [value, name] : {std::pair{c.library, "--library"}, std::pair{c.options.clip, "--clip"},
                                      std::pair{c.out, "--out"}})
        if (value.empty()) throw std::invalid_argument(std::string(name) + ": missing");
    // The sizes start at 0, so this catches an absent --box as well as a zero or negative side.
    if (c.options.boxWidth <= 0 || c.options.boxHeight <= 0) throw std::invalid_argument("--box: missing or empty");
    if (!c.framesFile.empty() && c.options.under.empty())
        throw std::invalid_argument("--under-frames-from: needs --under");
    return c;
}

}  // namespace sheet
