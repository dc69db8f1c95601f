#pragma once

#include "veskapplib/scene/GameScene.h"

namespace rt {
class Library;
}

namespace wq {

class GachaBall;

// The counter with the capsule machine: the game's home screen.
class Title : public vesk::GameScene {
public:
    static constexpr const char* GACHA_FINISH = "gacha_finish";

    Title();
    ~Title() override;
    static Title* instance() { return instance_; }
    // Set at start-up when the daily shop item changed; consumed after the launch story.
    static inline bool itemChangeFlag = false;

    // Makes the library build the counter's parts as their classes.
    static void bindSymbols(rt::Library& library);

    void startGacha();
    void gotoDetailScene(GachaBall& ball);

private:
    static inline Title* instance_ = nullptr;
};

}  // namespace wq
