/*
 * Opens one SVG file lazily for drawing and, separately, parses it whole to report its faults,
 * each at most once per object.
 */
#include "runtime/assets/ArtFile.h"

#include <exception>

#include "runtime/platform/MessageText.h"
#include "runtime/platform/Log.h"

namespace rt {

ArtFile::ArtFile(std::string path, std::string where) : path_(std::move(path)), where_(std::move(where)) {}

std::shared_ptr<const SvgArt> ArtFile::art() const {
    // The exception is caught inside call_once, so a failed open also counts as done: later calls
    // return null without a second warning.
    std::call_once(opened_, [this] {
        try {
            art_ = SvgArt::fromFileWhenDrawn(path_);
        } catch (const std::exception& e) {
            Log::warn("art: " + printable(where_ + ": " + oneLine(e.what())) + " (drawn empty)");
        }
    });
    return art_;
}

std::optional<std::string> ArtFile::problem() const {
    std::call_once(checked_, [this] {
        try {
            SvgArt::fromFile(path_);
        } catch (const std::exception& e) {
            problem_ = printable(where_ + ": " + oneLine(e.what()));
        }
    });
    return problem_;
}

}  // namespace rt
