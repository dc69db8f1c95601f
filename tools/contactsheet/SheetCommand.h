#pragma once

#include <string>
#include <vector>

#include "ContactSheet.h"

namespace sheet {

// The command line of the contactsheet tool, read into what to load, draw and write.
struct SheetCommand {
    std::string library;
    std::string out;
    SheetOptions options;
    // --under-frames-from FILE:KEY.FIELD, read when the sheet is made; empty when not given.
    std::string framesFile;
    std::string framesKey;
    std::string framesField;
    bool help = false;

    // Throws std::invalid_argument with one line naming the argument that is wrong.
    static SheetCommand parse(const std::vector<std::string>& args);
    static const char* usage();
};

}  // namespace sheet
