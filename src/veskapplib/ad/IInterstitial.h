#pragma once

#include <optional>
#include <string>

namespace vesk {

// What an adapter offers for full-screen adverts.
class IInterstitial {
public:
    virtual ~IInterstitial() = default;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    // Loads without showing; without an id, for the adapter's own unit.
    virtual void cacheInterstitial(const std::optional<std::string>& id = std::nullopt) = 0;
    virtual bool isSupported() const = 0;
    virtual void setInterstitialUnitID(const std::string& id) = 0;
};

}  // namespace vesk
