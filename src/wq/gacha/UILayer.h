#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"

namespace rt {
class Library;
}

namespace wq {

class GraphicalNumbers;

// The counter's controls: the coin counter `num` on its plate and the round buttons to the walk
// (`sampoBtn`), the menu (`bonusBtn`) and the item list (`itemBtn`). For the whole run it keeps
// the counter on the balance and answers a rewarded video watched to its end with the coin popup,
// whichever scene is showing.
class UILayer : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "UILayer";
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument when the symbol lacks `num` (a GraphicalNumbers) or one of
    // the three buttons.
    explicit UILayer(const rt::Library& library, const std::string& symbol = SYMBOL);
    ~UILayer() override;

    // The layer last built; null when it is gone.
    static UILayer* instance() { return instance_; }

    // The counter shows DataManager::currentCoin.
    void updateCoin();

    GraphicalNumbers& num() const { return *num_; }
    rt::DisplayObject& sampoBtn() const { return *sampoBtn_; }
    rt::DisplayObject& bonusBtn() const { return *bonusBtn_; }
    rt::DisplayObject& itemBtn() const { return *itemBtn_; }

private:
    // Under a black flash, to the walk.
    void gotoSampo(rt::Event&);
    void openItemList(rt::Event&);
    // Without blur: the counter stays sharp under the menu's light blind.
    void openMenu(rt::Event&);

    static inline UILayer* instance_ = nullptr;
    std::shared_ptr<GraphicalNumbers> num_;
    std::shared_ptr<rt::DisplayObject> sampoBtn_, bonusBtn_, itemBtn_;
    rt::Listener coinListener_, rewardListener_;
    rt::Listener sampoListener_{[this](rt::Event& e) { gotoSampo(e); }};
    rt::Listener itemListener_{[this](rt::Event& e) { openItemList(e); }};
    rt::Listener menuListener_{[this](rt::Event& e) { openMenu(e); }};
};

}  // namespace wq
