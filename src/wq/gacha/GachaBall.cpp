/*
 * Carries a capsule from a fresh rarity to the reveal of its prize. renew draws the rarity and
 * shows it on both halves; once played, the timeline reaches the opened frame, where end stops it
 * and hands the capsule to the title scene. Leaving the stage marks it spent, and only a spent
 * capsule is renewed on return, so the constructor's draw survives the first placing.
 */
#include "wq/gacha/GachaBall.h"

#include <string>

#include "Config.h"
#include "runtime/assets/Library.h"
#include "wq/gacha/Title.h"
#include "wq/game/DataManager.h"

namespace wq {

namespace {

// The halves show the rarity on their frames 1 to 4.
constexpr int RARITIES = static_cast<int>(Config::RARE_RATIO.size());
const rt::ArtPart<rt::Clip> TOP{"top", {.frames = {RARITIES}}};
const rt::ArtPart<rt::Clip> BOTTOM{"bottom", {.frames = {RARITIES}}};

}  // namespace

rt::ArtDeclaration GachaBall::art() { return {SYMBOL, {TOP, BOTTOM}, {CLOSED_FRAME, OPENED_FRAME}}; }

GachaBall::GachaBall(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol), top_(requiredChild(TOP)), bottom_(requiredChild(BOTTOM)) {
    addFrameScript(OPENED_FRAME, [this] { end(); });
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener([this](rt::Event&) { spent_ = true; }));
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener([this](rt::Event&) {
                         if (spent_) renew();
                     }));
    renew();
}

void GachaBall::renew() {
    spent_ = false;
    rare_ = DataManager::getBallType();
    gotoAndStop(CLOSED_FRAME);
    // The rarity is itself the frame number: 3 shows frame 3 on both halves.
    top_->gotoAndStop(rare_);
    bottom_->gotoAndStop(rare_);
}

void GachaBall::end() {
    stop();
    if (Title* title = Title::instance()) title->gotoDetailScene(*this);
}

}  // namespace wq
