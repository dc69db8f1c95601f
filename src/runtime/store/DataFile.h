#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// Plain files in the player's data folder, handled without following symbolic links: a link
// there (left by someone else) is named in the error and left alone, so nothing outside the
// folder is read as the player's, overwritten or deleted. Each call returns an error text
// naming the path, or nothing on success.
namespace DataFile {

// What lies at `path`, not following a link.
enum class Kind { Missing, Regular, Link, Other };
Kind kindOf(const std::string& path);

// Reads a regular file of at most `maxBytes`. A FIFO, device or folder is refused before it
// is opened for reading, so it cannot block.
std::optional<std::string> read(const std::string& path, std::uintmax_t maxBytes, std::vector<uint8_t>& out);

// Replaces (or creates) the file with `bytes`: written to a fresh file beside it, synced, then
// renamed over it, so a crash leaves the old or the new content, never a mix.
std::optional<std::string> write(const std::string& path, const std::vector<uint8_t>& bytes);

// Appends to a regular file (made when missing).
std::optional<std::string> append(const std::string& path, const std::string& text);

// Deletes a regular file; a missing file is no error.
std::optional<std::string> remove(const std::string& path);

}  // namespace DataFile

}  // namespace rt
