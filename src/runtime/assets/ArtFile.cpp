#include "runtime/assets/ArtFile.h"

#include <exception>

#include "runtime/platform/MessageText.h"
#include "runtime/platform/Log.h"

namespace rt {

ArtFile::ArtFile(std::string path, std::string where) : path_(std::move(path)), where_(std::move(where)) {}

void ArtFile::parse() const {
    std::call_once(parsed_, [this] {
        try {
            art_ = SvgArt::fromFile(path_);
        } catch (const std::exception& e) {
            problem_ = printable(where_ + ": " + oneLine(e.what()));
        }
    });
}

std::shared_ptr<const SvgArt> ArtFile::art() const {
    parse();
    if (problem_ && !warned_.exchange(true)) Log::warn("art: " + *problem_ + " (drawn empty)");
    return art_;
}

std::optional<std::string> ArtFile::problem() const {
    parse();
    return problem_;
}

}  // namespace rt
