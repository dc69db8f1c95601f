/*
 * Loads SVG documents, draws them and answers hit tests on their painted pixels, while keeping the
 * parsed forms within a memory budget. Each document keeps its path or text, so its parsed handle
 * can be dropped and rebuilt. Drawing goes through handle(), which parses when needed and reports
 * the use to one shared registry; a new parse may make that registry drop the documents drawn
 * longest ago. Size and coverage map survive the dropping, so they need no new parse.
 */
#include "runtime/display/SvgArt.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <mutex>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include <librsvg/rsvg.h>

#include "runtime/platform/Log.h"

namespace rt {

// The documents parsed now, held to a budget: the one drawn longest ago is let go first.
class ParsedArt {
public:
    // Never destroyed: documents held by static objects outlive any static of this file.
    static ParsedArt& instance() {
        static auto* parsed = new ParsedArt;
        return *parsed;
    }
    void drawn(const SvgArt& art, bool justParsed) {
        std::vector<const SvgArt*> goners;
        {
            std::lock_guard lock(mutex_);
            // A running count of draws serves as the clock: a higher number means drawn more
            // recently.
            art.lastDrawn_ = ++draws_;
            // Only a new parse adds bytes, so only then is the budget enforced. Drawing a document
            // that is already parsed just refreshes its age.
            if (!justParsed) return;
            parsed_.insert(&art);
            bytes_ += art.estimatedBytes_;
            if (bytes_ <= budget_) return;
            std::vector<const SvgArt*> byAge(parsed_.begin(), parsed_.end());
            std::sort(byAge.begin(), byAge.end(), [](const auto* p, const auto* q) { return p->lastDrawn_ < q->lastDrawn_; });
            for (const SvgArt* old : byAge) {
                if (bytes_ <= budget_) break;
                // The caller is about to use this handle, so it must survive. The total may
                // therefore stay above the budget: with 16 MiB allowed, a document estimated at 20
                // MiB stays while the others go.
                if (old == &art) continue;
                parsed_.erase(old);
                bytes_ -= old->estimatedBytes_;
                goners.push_back(old);
            }
        }
        for (const SvgArt* old : goners) old->letGo();
        lettingsGo_ += goners.size();
    }
    uint64_t lettingsGo() const { return lettingsGo_; }
    void forget(const SvgArt& art) {
        std::lock_guard lock(mutex_);
        // Nothing is subtracted for a document that was already let go or never parsed, so its
        // bytes leave the total once.
        if (parsed_.erase(&art)) bytes_ -= art.estimatedBytes_;
    }
    // Lets nothing go by itself; a lower budget takes effect at the next parse.
    void setBudget(size_t bytes) {
        std::lock_guard lock(mutex_);
        budget_ = bytes;
    }
    size_t bytes() {
        std::lock_guard lock(mutex_);
        return bytes_;
    }

private:
    std::mutex mutex_;
    std::unordered_set<const SvgArt*> parsed_;
    size_t bytes_ = 0;
    size_t budget_ = SvgArt::DEFAULT_PARSED_BUDGET;
    uint64_t draws_ = 0;
    // Atomic because it is raised and read outside the mutex.
    std::atomic<uint64_t> lettingsGo_{0};
};

namespace {

// Parsed and once drawn, a document takes about twenty times its text (measured on the cards).
constexpr size_t PARSED_BYTES_PER_SOURCE_BYTE = 20;

// Takes over `err`: the message is copied out before the error is freed, then thrown.
void requireHandle(RsvgHandle* h, GError* err, const std::string& name) {
    if (!h) {
        std::string msg = err ? err->message : "unreadable";
        if (err) g_error_free(err);
        throw std::runtime_error(name + ": not a readable SVG document: " + msg);
    }
}

RsvgHandle* parse(const std::string& source, bool isText, GError** err) {
    if (isText)
        return rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(source.data()), source.size(), err);
    return rsvg_handle_new_from_file(source.c_str(), err);
}

// The file's size, 0 when it cannot be told.
size_t fileBytes(const std::string& path) {
    std::error_code unknown;
    // The error_code overload reports a failure instead of throwing. The resulting size 0 makes
    // the document count as 0 bytes in the budget.
    const auto bytes = std::filesystem::file_size(path, unknown);
    return unknown ? 0 : static_cast<size_t>(bytes);
}

}  // namespace

std::shared_ptr<SvgArt> SvgArt::fromFile(const std::string& path) {
    GError* err = nullptr;
    RsvgHandle* h = parse(path, false, &err);
    requireHandle(h, err, path);
    // The constructor is private, which std::make_shared could not call.
    auto art = std::shared_ptr<SvgArt>(new SvgArt(h, path, false, fileBytes(path)));
    ParsedArt::instance().drawn(*art, true);
    return art;
}

namespace {

// A number attribute of the tag, in pixels ("12", "12.5", "12px"); nothing for other units.
std::optional<double> pixelAttribute(const std::string& tag, const std::string& name) {
    // The leading space keeps "width" from matching inside "stroke-width". An attribute preceded
    // by a line break or written in single quotes is not found, and the caller then parses the
    // whole document instead.
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return std::nullopt;
    const size_t start = at + key.size(), end = tag.find('"', start);
    if (end == std::string::npos) return std::nullopt;
    std::string value = tag.substr(start, end - start);
    if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
    char* rest = nullptr;
    const double v = std::strtod(value.c_str(), &rest);
    // Anything left after the number rejects the value: "12px" was cut to "12" and passes, while
    // "100%" leaves "%" and fails. `!(v > 0)` turns away NaN along with zero and negatives.
    if (value.empty() || *rest != '\0' || !(v > 0)) return std::nullopt;
    return v;
}

// The size the document's own <svg> tag gives, read without parsing the rest.
std::optional<std::pair<double, double>> declaredSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was read; a file that did not open leaves an empty string, in which no tag is
    // found.
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t open = head.find("<svg");
    const size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    const std::string tag = head.substr(open, close - open);
    const auto w = pixelAttribute(tag, "width"), h = pixelAttribute(tag, "height");
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace

std::shared_ptr<SvgArt> SvgArt::fromFileWhenDrawn(const std::string& path) {
    const auto size = declaredSize(path);
    // A missing file also ends up here, so it throws at once rather than warning at the first
    // draw.
    if (!size) return fromFile(path);
    return std::shared_ptr<SvgArt>(new SvgArt(path, fileBytes(path), size->first, size->second));
}

std::shared_ptr<SvgArt> SvgArt::fromData(const std::string& svgText, const std::string& nameForErrors) {
    GError* err = nullptr;
    RsvgHandle* h = parse(svgText, true, &err);
    requireHandle(h, err, nameForErrors);
    auto art = std::shared_ptr<SvgArt>(new SvgArt(h, svgText, true, svgText.size()));
    ParsedArt::instance().drawn(*art, true);
    return art;
}

void SvgArt::setParsedBudget(size_t bytes) { ParsedArt::instance().setBudget(bytes); }

size_t SvgArt::parsedBytes() { return ParsedArt::instance().bytes(); }

uint64_t SvgArt::lettingsGo() { return ParsedArt::instance().lettingsGo(); }

SvgArt::SvgArt(RsvgHandle* handle, std::string source, bool isText, size_t sourceBytes)
    : source_(std::move(source)),
      isText_(isText),
      estimatedBytes_(sourceBytes * PARSED_BYTES_PER_SOURCE_BYTE),
      handle_(handle) {
    gdouble w = 0, h = 0;
    // Fails when the document's size cannot be turned into pixels, as with percentages. The
    // viewBox is then used, and without one the size stays 0 by 0, which covers() treats as
    // covering nothing.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_, &w, &h)) {
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle vb;
        rsvg_handle_get_intrinsic_dimensions(handle_, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
        if (hasViewBox) {
            w = vb.width;
            h = vb.height;
        }
    }
    width_ = w;
    height_ = h;
}

SvgArt::SvgArt(std::string path, size_t sourceBytes, double width, double height)
    : source_(std::move(path)),
      isText_(false),
      estimatedBytes_(sourceBytes * PARSED_BYTES_PER_SOURCE_BYTE),
      handle_(nullptr),
      width_(width),
      height_(height) {}

SvgArt::~SvgArt() {
    // The registry holds plain pointers, so a document must leave it before it is gone.
    ParsedArt::instance().forget(*this);
    if (handle_) g_object_unref(handle_);
}

void SvgArt::letGo() const {
    if (handle_) g_object_unref(handle_);
    // Null is what makes handle() parse again at the next draw.
    handle_ = nullptr;
}

RsvgHandle* SvgArt::handle() const {
    const bool parsedNow = !handle_;
    if (parsedNow) {
        // A failed parse is not tried again, which keeps the warning to one per document.
        if (reparseFailed_) return nullptr;
        GError* err = nullptr;
        handle_ = parse(source_, isText_, &err);
        if (!handle_) {
            reparseFailed_ = true;
            // For a document made from text, `source_` is the whole text, so a general name is
            // logged in its place.
            Log::warn("art: " + (isText_ ? std::string("a picture") : source_) + ": not a readable SVG document: " +
                      (err ? err->message : "unreadable") + " (drawn empty)");
            if (err) g_error_free(err);
            return nullptr;
        }
    }
    // Reported on each successful use, parsed now or not, because eviction goes by the last draw.
    ParsedArt::instance().drawn(*this, parsedNow);
    return handle_;
}

bool SvgArt::ensureParsed() const {
    const bool parsedNow = !handle_ && !reparseFailed_;
    // Counts as a draw for the document's age, though nothing is painted.
    handle();
    return parsedNow;
}

void SvgArt::render(cairo_t* cr, const Rect& box) const {
    RsvgHandle* h = handle();
    if (!h) return;
    RsvgRectangle viewport{box.x, box.y, box.width, box.height};
    rsvg_handle_render_document(h, cr, &viewport, nullptr);
}

bool SvgArt::covers(Point p) const {
    // The right and bottom edges are outside. A document of zero size always leaves here, before a
    // map is made.
    if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) return false;
    if (coverage_.empty()) {
        // Rounded up so a fraction of a unit gets its own pixel: a width of 12.5 gives 13 columns,
        // and x = 12.3 reads column 12.
        coverageWidth_ = std::max(1, static_cast<int>(std::ceil(width_)));
        coverageHeight_ = std::max(1, static_cast<int>(std::ceil(height_)));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, coverageWidth_, coverageHeight_);
        cairo_t* cr = cairo_create(s);
        // Draws at the document's own size, so one unit is one pixel; the A8 surface keeps alpha
        // alone. A document that does not parse leaves the map all zero.
        render(cr, {0, 0, width_, height_});
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        coverage_.resize(static_cast<size_t>(coverageWidth_) * coverageHeight_);
        // Copied pixel by pixel because cairo pads its rows: 13 columns may take a stride of 16
        // bytes, while the map has no gaps.
        for (int y = 0; y < coverageHeight_; ++y)
            for (int x = 0; x < coverageWidth_; ++x) coverage_[y * coverageWidth_ + x] = data[y * stride + x];
        cairo_surface_destroy(s);
    }
    const int ix = std::min(coverageWidth_ - 1, static_cast<int>(p.x));
    const int iy = std::min(coverageHeight_ - 1, static_cast<int>(p.y));
    // Any alpha above zero counts, so faint antialiased edges are hit as well.
    return coverage_[iy * coverageWidth_ + ix] > 0;
}

}  // namespace rt
