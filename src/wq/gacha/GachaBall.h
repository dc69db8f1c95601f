#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace rt {
class Library;
}

namespace wq {

// The capsule of one turn of the machine: two halves that show its rarity (frame 1 bronze, 2
// silver, 3 gold, 4 rainbow). Its timeline stops closed on frame 1, wobbles and pops open on
// frames 2 to 4 and, on frame 5, asks the scene to reveal the prize.
//
// The machine's timeline takes the capsule out of the chute between turns and puts it back on
// the next turn; a capsule that comes back is a new capsule: closed, with a rarity drawn afresh.
class GachaBall : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "GachaBall";
    static constexpr int CLOSED_FRAME = 1;
    static constexpr int OPENED_FRAME = 5;
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument when the symbol lacks the clips `top` or `bottom`.
    explicit GachaBall(const rt::Library& library, const std::string& symbol = SYMBOL);

    // 1 to 4, drawn with DataManager::getBallType.
    int rare() const { return rare_; }
    rt::Clip& top() const { return *top_; }
    rt::Clip& bottom() const { return *bottom_; }

    // The capsule is open: it stays so, and the scene reveals what it held.
    void end();

private:
    void renew();

    std::shared_ptr<rt::Clip> top_;
    std::shared_ptr<rt::Clip> bottom_;
    int rare_ = 1;
    bool spent_ = false;
};

}  // namespace wq
