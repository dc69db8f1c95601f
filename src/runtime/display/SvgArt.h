#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "runtime/display/Geometry.h"

typedef struct _RsvgHandle RsvgHandle;

namespace rt {

// An SVG document, shared by every shape that shows it; immutable once loaded. Its parsed form
// (a few hundred kilobytes for a card's picture, more once drawn) is let go when the parsed
// documents of the run pass a budget and it was drawn longest ago, and parsed again when next
// drawn: a card seen once must not hold its parse for the rest of the run.
class SvgArt {
public:
    // Throws std::runtime_error naming the file and the parser's message.
    static std::shared_ptr<SvgArt> fromFile(const std::string& path);
    // The same, parsed only when first drawn when the document's size can be read from its
    // opening tag (one warning naming the file, and nothing drawn, if it then does not parse).
    static std::shared_ptr<SvgArt> fromFileWhenDrawn(const std::string& path);
    static std::shared_ptr<SvgArt> fromData(const std::string& svgText, const std::string& nameForErrors);
    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    // The document's own size (its width/height, else its viewBox).
    double width() const { return width_; }
    double height() const { return height_; }
    // Parses the document now if it is not parsed (it may be let go again like any other);
    // true when it was parsed here.
    bool ensureParsed() const;
    // Draws the document scaled into `box`.
    void render(cairo_t* cr, const Rect& box) const;
    // Whether the painted art covers the point (in the document's own units), read from a
    // coverage map made once at one pixel per unit.
    bool covers(Point p) const;

    // Bytes the parsed documents may take together (estimated from their source's size): the art
    // of the counter and the walk and some forty card pictures, so a long session's resident size
    // stops growing once the first hundred or so pulls have been seen.
    static constexpr size_t DEFAULT_PARSED_BUDGET = 16u << 20;
    static void setParsedBudget(size_t bytes);
    // The estimated bytes of the documents parsed now.
    static size_t parsedBytes();
    // How many parsed documents were let go in the run so far.
    static uint64_t lettingsGo();

private:
    // `source` is the file's path, or the document's text when `isText`.
    SvgArt(RsvgHandle* handle, std::string source, bool isText, size_t sourceBytes);
    SvgArt(std::string path, size_t sourceBytes, double width, double height);
    // The parsed document, parsed again when it was let go; null when that fails (named once).
    RsvgHandle* handle() const;
    void letGo() const;
    friend class ParsedArt;

    std::string source_;
    bool isText_;
    size_t estimatedBytes_;
    mutable RsvgHandle* handle_;
    mutable uint64_t lastDrawn_ = 0;
    mutable bool reparseFailed_ = false;
    double width_ = 0;
    double height_ = 0;
    mutable std::vector<unsigned char> coverage_;
    mutable int coverageWidth_ = 0;
    mutable int coverageHeight_ = 0;
};

}  // namespace rt
