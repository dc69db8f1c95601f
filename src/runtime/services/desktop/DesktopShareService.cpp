/*
 * Saves a shared picture and its text as a pair of files and reports what became of them. share
 * copies the text, checks the folder, finds a free name, encodes the picture and writes both
 * files, and each failure on the way ends it with a warning and Failed. After a successful save,
 * pruneOldShares deletes the oldest pairs, going by the time in their names.
 */
#include "runtime/services/desktop/DesktopShareService.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <system_error>
#include <utility>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/platform/Log.h"
#include "runtime/store/DataFile.h"
#include "runtime/time/Clock.h"
#include "runtime/time/TimeStamp.h"

namespace rt {

namespace {

// Encoded in memory so that the file is written by DataFile, which never follows a link.
std::optional<std::vector<uint8_t>> encodePng(const BitmapData& image) {
    std::vector<uint8_t> bytes;
    // Cairo may hold back drawing; the flush completes it before the surface is read.
    cairo_surface_flush(image.surface());
    const auto collect = [](void* closure, const unsigned char* data, unsigned int length) {
        auto& out = *static_cast<std::vector<uint8_t>*>(closure);
        out.insert(out.end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(image.surface(), collect, &bytes) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return bytes;
}

// The folder itself must be a real directory: through a link the shares (and the pruning)
// would land outside the data folder.
std::optional<std::string> useFolder(const std::string& folder) {
    struct stat st {};
    // lstat examines the entry itself, where stat would follow a link and report its target.
    if (::lstat(folder.c_str(), &st) != 0) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return "cannot make the folder " + folder + ": " + ec.message();
        // Looked up again after the creation, so that the checks below judge what is really there
        // now.
        if (::lstat(folder.c_str(), &st) != 0) return "cannot make the folder " + folder;
    }
    if (S_ISLNK(st.st_mode)) return folder + " is a symbolic link; left alone";
    if (!S_ISDIR(st.st_mode)) return folder + " is not a folder; left alone";
    return std::nullopt;
}

// A saved share's name, split so that "-10" sorts after "-2" within the same second.
struct ShareName {
    // The "share-YYYYMMDD-HHMMSS" part. Its fields have fixed widths and run from year to second,
    // so comparing the text compares the times.
    std::string stamp;
    // 1 for a name without a suffix, which places the first share of a second before its "-2".
    int number;
};

std::optional<ShareName> parseShareName(const std::string& fileName) {
    // At most six digits are accepted after the stamp, so std::stoi below cannot overflow an int.
    // A file with a longer number does not count as a share and is left alone.
    static const std::regex pattern(R"((share-\d{8}-\d{6})(?:-(\d{1,6}))?\.(?:png|txt))");
    std::smatch m;
    if (!std::regex_match(fileName, m, pattern)) return std::nullopt;
    return ShareName{m[1].str(), m[2].matched ? std::stoi(m[2].str()) : 1};
}

// Every way a share fails is a warning naming the file.
ShareOutcome failed(const std::string& warning) {
    Log::warn(warning);
    return ShareOutcome::Failed;
}

}  // namespace

ShareOutcome DesktopShareService::share(const std::string& text, const BitmapData& image) {
    // Done first, so the player has the text to paste even when the saving below fails.
    if (clipboard_) clipboard_(text);
    if (auto bad = useFolder(folder_)) return failed("share: " + *bad);

    const std::string stem = folder_ + "/share-" + fileStamp(clock_.epochMs());
    std::string base = stem;
    // Tries the bare stem, then "-2", "-3" and on, until neither file exists. A link in either
    // place ends the share, while anything else there just moves on to the next number.
    for (int n = 2;; ++n) {
        const auto png = DataFile::kindOf(base + ".png"), txt = DataFile::kindOf(base + ".txt");
        if (png == DataFile::Kind::Link || txt == DataFile::Kind::Link)
            return failed("share: " + base + (png == DataFile::Kind::Link ? ".png" : ".txt") +
                          " is a symbolic link; left alone");
        if (png == DataFile::Kind::Missing && txt == DataFile::Kind::Missing) break;
        base = stem + "-" + std::to_string(n);
    }

    // Encoded before the first write, so a picture that cannot be encoded leaves no file behind.
    const auto picture = encodePng(image);
    if (!picture) return failed("share: cannot encode the picture for " + base + ".png");
    if (auto error = DataFile::write(base + ".png", *picture)) return failed("share: " + *error);
    std::string line = text + '\n';
    if (auto error = DataFile::write(base + ".txt", std::vector<uint8_t>(line.begin(), line.end()))) {
        // A picture without its text is no share: take it back.
        DataFile::remove(base + ".png");
        return failed("share: " + *error);
    }
    // Reached only with both files written: after a failed share this still names the previous
    // picture.
    lastPicture_ = base + ".png";
    Log::write("share: saved " + base + ".png and .txt");
    pruneOldShares();
    return clipboard_ ? ShareOutcome::SavedAndCopied : ShareOutcome::Saved;
}

void DesktopShareService::pruneOldShares() const {
    std::vector<std::pair<ShareName, std::string>> files;
    std::error_code ec;
    // Paths are gathered first and deleted later, so the folder is not changed while it is being
    // listed.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string path = it->path().string();
        auto name = parseShareName(it->path().filename().string());
        // Only what enters this list can be deleted. Links, subfolders and files with other names
        // stay out of it.
        if (name && DataFile::kindOf(path) == DataFile::Kind::Regular) files.emplace_back(std::move(*name), path);
    }
    // An error, even halfway through the listing, means that nothing is pruned this time.
    if (ec) return Log::warn("share: cannot list " + folder_ + ": " + ec.message());

    const auto older = [](const ShareName& a, const ShareName& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
    };
    std::sort(files.begin(), files.end(), [&](const auto& a, const auto& b) { return older(b.first, a.first); });
    // Newest first: the picture and the text of one share count once.
    int shares = 0;
    const ShareName* previous = nullptr;
    for (const auto& [name, path] : files) {
        // Equal names are the two files of one share, so the count rises only at a strictly older
        // name: the .png and .txt of "-3" followed by those of "-2" make 2 shares, not 4.
        if (!previous || older(name, *previous)) ++shares;
        previous = &name;
        // With 30 kept, the files of the 31st share and of those after it are removed. One that
        // cannot be removed is logged and the loop goes on.
        if (shares <= KEPT_SHARES) continue;
        if (auto error = DataFile::remove(path)) Log::warn("share: " + *error);
    }
}

}  // namespace rt
