#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/display/SvgArt.h"

namespace rt {

// One SVG file of the library, parsed when a shape that shows it is first drawn: parsing every
// file would be most of the start-up, and much of the art is seen only deep in play (or only
// measured, as the icons fitted into their boxes). The library checks at load that the file is
// there and is a plain file; whether it parses is known when it is drawn, or from problem() (the
// asset check).
class ArtFile {
public:
    // `where` names the first use for messages: "lib.json: symbol 'A': parts[0].svg".
    ArtFile(std::string path, std::string where);

    // The art, shared by every use. Null when the file's size cannot be read from its opening tag
    // and it does not parse: that is named once in a warning, and the shapes that show it are
    // drawn without it (a file that fails only when drawn is named then).
    std::shared_ptr<const SvgArt> art() const;
    // Parses the whole file (once): the one line naming the file and what is wrong, or nothing.
    std::optional<std::string> problem() const;
    const std::string& path() const { return path_; }

private:
    const std::string path_;
    const std::string where_;
    mutable std::once_flag opened_;
    mutable std::once_flag checked_;
    mutable std::shared_ptr<const SvgArt> art_;
    mutable std::optional<std::string> problem_;
};

}  // namespace rt
