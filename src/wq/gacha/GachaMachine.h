#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"

namespace rt {
class Library;
}

namespace wq {

class GachaBall;

// The capsule machine on the table's first page. Its timeline rests on frame 1, turns on frames
// 2 to 17 (the handle goes round and a capsule drops out of the chute) and stops on frame 18,
// where the capsule starts opening. A tap pulls when the coins suffice and otherwise makes the
// shopkeeper say so, offering a rewarded video when one is ready. "gacha_finish" puts the
// machine and the scene's zoom back at rest.
class GachaMachine : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "GachaMachine";
    static constexpr int REST_FRAME = 1;
    static constexpr int TURNED_FRAME = 18;
    static constexpr int TURN_SE = 7;
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument when the symbol has no `body`.
    explicit GachaMachine(const rt::Library& library, const std::string& symbol = SYMBOL);
    ~GachaMachine() override;

    // The machine last built; null when it is gone.
    static GachaMachine* instance() { return instance_; }

    // The turn: effect 7, then the timeline plays from frame 1.
    void start();
    // The turn is over: the capsule's timeline plays.
    void end();

    // The capsule in the chute; null on the frames that show none.
    GachaBall* ball() const;
    rt::DisplayObject& body() const { return *body_; }

private:
    void onTap();
    void onGachaFinish();

    static inline GachaMachine* instance_ = nullptr;
    std::shared_ptr<rt::DisplayObject> body_;
    rt::Listener finishListener_;
};

}  // namespace wq
