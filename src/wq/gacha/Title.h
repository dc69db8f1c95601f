#pragma once

#include <memory>

#include "runtime/display/Event.h"
#include "runtime/time/Timer.h"
#include "veskapplib/scene/GameScene.h"

namespace rt {
class Library;
}

namespace wq {

class GachaBall;
class GachaDirection;
class UILayer;

// The counter with the capsule machine: the game's home screen, a base scene registered once.
// Its own timeline is the zoom onto the machine: frame 1 rests, frames 2 to 14 zoom in, frame 15
// holds the zoomed view and turns the machine.
//
// A pull: startGacha (coins taken, controls hidden, zoom) → frame 15: the machine turns →
// machine frame 18: the capsule opens → capsule frame 5: gotoDetailScene (white flash) → at full
// white the card or item popup → its closing (popupResume) sends "gacha_finish".
class Title : public vesk::GameScene {
public:
    static constexpr const char* SYMBOL = "Title";
    static constexpr const char* GACHA_FINISH = "gacha_finish";
    static constexpr const char* MES_NEW_ITEM = "珍しい商品入荷したよ。";
    static constexpr int REST_FRAME = 1;
    static constexpr int ZOOMED_FRAME = 15;
    static rt::ArtDeclaration art();
    static constexpr int BGM_KIND = 1;
    static constexpr int OPEN_SE = 5;
    // The reveal sounds: rarities 1 and 2, 3 (gold) and 4 (rainbow).
    static constexpr int CARD_SE = 1;
    static constexpr int GOLD_SE = 10;
    static constexpr int RAINBOW_SE = 11;
    static constexpr double RARE_SE_VOLUME = 1.5;
    static constexpr double FLASH_IN_SECONDS = 0.8;
    static constexpr double FLASH_OUT_SECONDS = 0.8;
    // One pull in this many makes the shopkeeper grin.
    static constexpr int GRIN_CHANCE = 10;
    static constexpr double NEW_ITEM_MESSAGE_DELAY_MS = 500;

    // Placed at the centre of the stage; attaches the table to the scene's own processes.
    // Throws std::invalid_argument when the symbol lacks `ui` (UILayer) or `gacha` (GachaDirection).
    Title();
    ~Title() override;
    static Title* instance() { return instance_; }
    // Set at start-up when the daily shop item changed; consumed after the launch story.
    static inline bool itemChangeFlag = false;

    // Makes the library build the counter's parts as their classes.
    static void bindSymbols(rt::Library& library);

    // The music, the counter, the machine page; the zoom stays where it is.
    void start(const std::any& param = {}) override;
    void popupResume(const std::shared_ptr<vesk::GameScene>& popped) override;
    // Paused, the controls and the table's arrows are out of sight; only the popups about coins
    // (the video offer, the payout) bring the counter back beneath their veil, so the player
    // sees the balance they are deciding on and the payout arriving.
    void setPaused(bool v) override;

    // Begins a pull; the machine calls it when the coins suffice.
    void startGacha();
    // Reveals the prize of an opened capsule under a white flash; the capsule calls it.
    void gotoDetailScene(GachaBall& ball);

    UILayer& ui() const { return *ui_; }
    GachaDirection& gacha() const { return *gacha_; }

private:
    void showControls(bool shown);
    // A capsule's content: a help item's id or a card's number.
    struct Prize {
        bool item = false;
        int id = 0;
    };
    static Prize drawPrize(int rare);
    void reveal(int rare);
    void revealItem(int id);
    void revealCard(int rare, int num);
    void announceNewItem();
    void onSceneAttached(rt::Event& e);

    static inline Title* instance_ = nullptr;
    std::shared_ptr<UILayer> ui_;
    std::shared_ptr<GachaDirection> gacha_;
    rt::Timer newItemTimer_;
    rt::Listener attachListener_{[this](rt::Event& e) { onSceneAttached(e); }};
};

}  // namespace wq
