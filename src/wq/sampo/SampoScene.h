#pragma once

#include <memory>

#include "runtime/display/Event.h"
#include "runtime/time/Timer.h"
#include "veskapplib/scene/GameScene.h"

namespace rt {
class Container;
}

namespace wq {

class GraphicalNumbers;
class PeopleManager;

// The walk: a base scene where the troubled people gather and coins are earned. Built once at
// start-up, and with it the people manager, so people arrive from then on whatever scene shows;
// leaving the walk keeps them on its layer for the player's return.
//
// Unlike the other scenes it stays at the stage's top-left corner: the people manager's band
// is in the stage's coordinates.
class SampoScene : public vesk::GameScene {
public:
    static constexpr const char* SYMBOL = "SampoScene";
    static rt::ArtDeclaration art();
    static constexpr int BGM_KIND = 2;
    // After the flash back to the counter has faded out: the shopkeeper's welcome.
    static constexpr double WELCOME_DELAY_MS = 200;

    // Throws std::invalid_argument when the symbol lacks one of its parts.
    SampoScene();
    ~SampoScene() override;
    static SampoScene* instance() { return instance_; }

    // The walk's music, the counter, and now and then an interstitial.
    void start(const std::any& param = {}) override;
    // The counter shows DataManager::currentCoin.
    void updateCoin();

    rt::DisplayObject& backBtn() const { return *backBtn_; }
    rt::DisplayObject& itemListBtn() const { return *itemListBtn_; }
    rt::DisplayObject& libBtn() const { return *libBtn_; }
    rt::DisplayObject& menuBtn() const { return *menuBtn_; }
    GraphicalNumbers& coinNum() const { return *coinNum_; }
    rt::Container& peopleLayer() const { return *peopleLayer_; }
    PeopleManager& peopleManager() const { return *peopleManager_; }

private:
    void onBack(rt::Event&);
    void openItemList(rt::Event&);
    void openLibrary(rt::Event&);
    // Without blur, as from the counter.
    void openMenu(rt::Event&);
    void welcome();

    static inline SampoScene* instance_ = nullptr;
    std::shared_ptr<rt::DisplayObject> backBtn_, itemListBtn_, libBtn_, menuBtn_;
    std::shared_ptr<GraphicalNumbers> coinNum_;
    std::shared_ptr<rt::Container> peopleLayer_;
    std::unique_ptr<PeopleManager> peopleManager_;
    rt::Timer welcomeTimer_;
    rt::Listener backListener_{[this](rt::Event& e) { onBack(e); }};
    rt::Listener itemListListener_{[this](rt::Event& e) { openItemList(e); }};
    rt::Listener libListener_{[this](rt::Event& e) { openLibrary(e); }};
    rt::Listener menuListener_{[this](rt::Event& e) { openMenu(e); }};
    rt::Listener coinListener_{[this](rt::Event&) { updateCoin(); }};
    rt::Listener welcomeListener_{[this](rt::Event&) { welcome(); }};
};

}  // namespace wq
