#pragma once

#include <functional>
#include <string>

#include "runtime/services/ShareService.h"

namespace rt {

class Clock;

// Sharing on a desktop: the picture and the text are saved side by side in a folder of the
// data dir (share-YYYYMMDD-HHMMSS.png and .txt, local time, "-2" and on for a second share
// in the same second), and the text goes to the clipboard when there is one, so the player
// can paste it wherever they post. Only the newest KEPT_SHARES shares are kept (about 210 KB
// each). Nothing there is written or deleted through a symbolic link: a link where the folder or
// a share's file would go is named in a warning and left alone, and that share is not saved.
class DesktopShareService : public ShareService {
public:
    using Clipboard = std::function<void(const std::string&)>;

    static constexpr int KEPT_SHARES = 30;

    // `clipboard` may be empty (no window: no clipboard).
    DesktopShareService(std::string folder, const Clock& clock, Clipboard clipboard)
        : folder_(std::move(folder)), clock_(clock), clipboard_(std::move(clipboard)) {}

    bool isSupported() const override { return true; }
    // A folder or file that cannot be written is a warning in the log, and the share Failed.
    ShareOutcome share(const std::string& text, const BitmapData& image) override;

    const std::string& folder() const { return folder_; }
    // The picture of the last share that was saved, or "".
    const std::string& lastPicture() const { return lastPicture_; }

private:
    // Deletes the game's share files (regular files named share-STAMP[-N].png/.txt) beyond the
    // newest KEPT_SHARES; the names sort by time. Anything else in the folder is left alone.
    void pruneOldShares() const;

    std::string folder_;
    const Clock& clock_;
    Clipboard clipboard_;
    std::string lastPicture_;
};

}  // namespace rt
