#pragma once

#include <functional>
#include <string>

#include "runtime/services/ShareService.h"

namespace rt {

class Clock;

// Sharing on a desktop: the picture and the text are saved side by side in a folder of the
// data dir (share-YYYYMMDD-HHMMSS.png and .txt, local time, "-2" and on for a second share
// in the same second), and the text goes to the clipboard when there is one, so the player
// can paste it wherever they post.
class DesktopShareService : public ShareService {
public:
    using Clipboard = std::function<void(const std::string&)>;

    // `clipboard` may be empty (no window: no clipboard).
    DesktopShareService(std::string folder, const Clock& clock, Clipboard clipboard)
        : folder_(std::move(folder)), clock_(clock), clipboard_(std::move(clipboard)) {}

    bool isSupported() const override { return true; }
    // A folder or file that cannot be written is logged; nothing reaches the player.
    void share(const std::string& text, const BitmapData& image) override;

    const std::string& folder() const { return folder_; }
    // The picture of the last share that was saved, or "".
    const std::string& lastPicture() const { return lastPicture_; }

private:
    std::string folder_;
    const Clock& clock_;
    Clipboard clipboard_;
    std::string lastPicture_;
};

}  // namespace rt
