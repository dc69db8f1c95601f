#pragma once

#include <string>

#include "runtime/display/Clip.h"

namespace wq {

// A mouth state that ends by itself: a 25-frame clip inside the shopkeeper's mouth that sets
// the mouth back to frame 1 (closed) on its 25th frame. The talking mouth (`paku`) and the grin
// are both this class, built from their own symbols.
//
// Repeating, it starts again from its first frame there instead: a spoken line lasts as long as
// it is typed, most of them far longer than 25 frames, and ends when the speaker stops talking.
class MouthAnimation : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "MouthAnimation";
    static constexpr const char* GRIN_SYMBOL = "MouthGrin";
    static constexpr int LAST_FRAME = 25;
    static rt::ArtDeclaration art(const std::string& symbol = SYMBOL);

    // Throws std::invalid_argument when the symbol does not have exactly 25 frames.
    explicit MouthAnimation(const rt::Library& library, const std::string& symbol = SYMBOL);

    void setRepeating(bool v) { repeating_ = v; }
    bool repeating() const { return repeating_; }

private:
    bool repeating_ = false;
};

}  // namespace wq
