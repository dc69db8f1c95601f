#pragma once

#include <any>
#include <memory>

#include "runtime/display/Event.h"
#include "veskapplib/scene/PopupScene.h"

namespace rt {
class TextField;
}

namespace wq {

// Pays out coins and shows the amount until the next tap that reaches it (its blind covers the
// whole stage). Started with the amount (int); the coins are added as it opens, not when it closes.
class GetCoinScene : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "GetCoinScene";
    static rt::ArtDeclaration art();
    // The effect played with the payout.
    static constexpr int COIN_SE = 6;

    GetCoinScene();

    // Throws std::invalid_argument when `param` is not an int.
    void start(const std::any& param = {}) override;
    void end() override;

    int getCoin() const { return getCoin_; }
    rt::TextField& num() const { return *num_; }

private:
    void onStageTap(rt::Event& e);
    // Whether the tap was the popup's: it is the top scene and nothing drawn over it took the
    // tap, so the tap's target is the popup, a part of it, or a container it lies in (a tap on
    // the blind reaches the scene layer). An advert over the game keeps its own taps: the close
    // button of a video, a banner.
    bool ownsTap(const rt::Event& e) const;

    std::shared_ptr<rt::TextField> num_;
    int getCoin_ = 0;
    rt::Listener stageTap_{[this](rt::Event& e) { onStageTap(e); }};
};

}  // namespace wq
