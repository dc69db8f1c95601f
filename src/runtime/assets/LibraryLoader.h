#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rt {

class Library;

// Fills `lib` from a parsed library file and the files it includes, checking every field.
// Throws AssetError naming the file, the symbol and the field.
void readLibrary(Library& lib, const nlohmann::json& doc, const std::string& baseDir, const std::string& fileName);

}  // namespace rt
