#pragma once

#include <memory>

#include "runtime/display/Event.h"
#include "veskapplib/scene/PopupScene.h"

namespace wq {

// Offers a rewarded video when the coins run short. Started without a parameter; whatever the
// player answers, it closes at once: the payout comes later, from the advert's completion.
class RewardScene : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "RewardScene";
    static rt::ArtDeclaration art();

    RewardScene();

    rt::DisplayObject& yesBtn() const { return *yesBtn_; }
    rt::DisplayObject& noBtn() const { return *noBtn_; }

private:
    void onYes(rt::Event&);
    void onNo(rt::Event&);

    std::shared_ptr<rt::DisplayObject> yesBtn_;
    std::shared_ptr<rt::DisplayObject> noBtn_;
    rt::Listener yesListener_{[this](rt::Event& e) { onYes(e); }};
    rt::Listener noListener_{[this](rt::Event& e) { onNo(e); }};
};

}  // namespace wq
