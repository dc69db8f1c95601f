#pragma once

namespace vesk {

// What an adapter offers for rewarded videos.
class IReward {
public:
    virtual ~IReward() = default;
    virtual void fetchReward() = 0;
    virtual bool isRewardAvailable() const = 0;
    virtual void showReward() = 0;
    virtual bool isSupported() const = 0;
};

}  // namespace vesk
