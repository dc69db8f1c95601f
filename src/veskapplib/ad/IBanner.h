#pragma once

#include <optional>
#include <string>

namespace vesk {

// What an adapter offers for a banner.
class IBanner {
public:
    virtual ~IBanner() = default;
    // `adType` is a size name (rt::AdService::SMART_BANNER, ...), the alignments are
    // rt::AdService's ALIGN_ names, the offsets in stage units.
    virtual void startBanner(const std::string& adType, const std::string& horizontalAlign,
                             const std::string& verticalAlign, int offsetX = 0, int offsetY = 0) = 0;
    virtual void setBannerVisivility(bool visible) = 0;
    virtual void bannerReload() = 0;
    virtual bool isSupported() const = 0;
    // None before the first banner.
    virtual std::optional<std::string> getBannerType() const = 0;
    virtual void setBannerAdUnitID(const std::string& id) = 0;
};

}  // namespace vesk
