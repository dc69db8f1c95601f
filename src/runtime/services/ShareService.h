#pragma once

#include <string>

namespace rt {

class BitmapData;

// The seam to the device's share sheet: a text and a picture handed over together.
class ShareService {
public:
    virtual ~ShareService() = default;

    virtual bool isSupported() const = 0;
    virtual void share(const std::string& text, const BitmapData& image) = 0;
};

}  // namespace rt
