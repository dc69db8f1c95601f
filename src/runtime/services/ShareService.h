#pragma once

#include <string>

namespace rt {

class BitmapData;

// What became of a share, so the game can confirm what no share sheet shows.
enum class ShareOutcome {
    Handed,          // a share sheet took it and shows itself
    Saved,           // the picture and the text were saved on this computer
    SavedAndCopied,  // saved, and the text is on the clipboard too
    Failed,          // nothing was saved
};

// The seam to the device's share sheet: a text and a picture handed over together.
class ShareService {
public:
    virtual ~ShareService() = default;

    virtual bool isSupported() const = 0;
    virtual ShareOutcome share(const std::string& text, const BitmapData& image) = 0;
};

}  // namespace rt
