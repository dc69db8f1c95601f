#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/display/SvgArt.h"

namespace rt {

// One SVG file of the library, parsed when a shape first shows it: parsing every file would be
// most of the start-up, and much of the art is seen only deep in play. The library checks at load
// that the file is there and is a plain file; whether it parses is known at its first use, or
// from problem() (the asset check).
class ArtFile {
public:
    // `where` names the first use for messages: "lib.json: symbol 'A': parts[0].svg".
    ArtFile(std::string path, std::string where);

    // The parsed art, kept for every later use. Null when the file does not parse: that is named
    // once in a warning, and the shapes that show it are drawn without it.
    std::shared_ptr<const SvgArt> art() const;
    // Parses the file (once): the one line naming the file and what is wrong, or nothing.
    std::optional<std::string> problem() const;
    const std::string& path() const { return path_; }

private:
    void parse() const;

    const std::string path_;
    const std::string where_;
    mutable std::once_flag parsed_;
    mutable std::shared_ptr<const SvgArt> art_;
    mutable std::optional<std::string> problem_;
    mutable std::atomic<bool> warned_{false};
};

}  // namespace rt
