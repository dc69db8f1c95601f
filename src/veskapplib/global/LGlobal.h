#pragma once

namespace rt {
class Stage;
}

namespace vesk {

class IGetParameter {
public:
    virtual ~IGetParameter() = default;
    virtual bool removeAds() const = 0;
};

// Global access to the stage, set by Document at start-up.
struct LGlobal {
    static inline rt::Stage* stage = nullptr;
    // Stays unset in this game.
    static inline IGetParameter* getParameter = nullptr;
};

}  // namespace vesk
