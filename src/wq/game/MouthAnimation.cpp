/*
 * Builds a fixed-length mouth clip whose last-frame script either loops it or sends the clip that
 * contains it back to frame 1.
 */
#include "wq/game/MouthAnimation.h"

#include <stdexcept>

namespace wq {

rt::ArtDeclaration MouthAnimation::art(const std::string& symbol) { return {symbol, {}, {LAST_FRAME}}; }

MouthAnimation::MouthAnimation(const rt::Library& library, const std::string& symbol) : rt::Clip(library, symbol) {
    if (totalFrames() != LAST_FRAME)
        throw std::invalid_argument("MouthAnimation '" + symbol + "' has " + std::to_string(totalFrames()) +
                                    " frames; it needs exactly " + std::to_string(LAST_FRAME));
    // The flag is read each time the last frame is reached, so a change made mid-run takes effect
    // there.
    addFrameScript(LAST_FRAME, [this] {
        if (repeating_)
            gotoAndPlay(1);
        else if (auto* mouth = dynamic_cast<rt::Clip*>(parent()))
            mouth->gotoAndStop(1);
    });
}

}  // namespace wq
