#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"

namespace rt {
class Library;
}

namespace wq {

class BabaMessage;
class ScrollTable;

// The machine area of the counter: the paged table (`container`: the machine page, then the
// day's shop page) and the shopkeeper's speech bubble (`mes`) above it. When a popup opens over
// an opened capsule (the prize, at full white), the capsule's burst is put away: it has shone
// under the flash, and frozen it would peek out beside a popup smaller than the screen. The
// capsule's next opening shows it again.
class GachaDirection : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "GachaDirection";
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument when the symbol lacks `container` (a ScrollTable) or `mes`
    // (a BabaMessage).
    explicit GachaDirection(const rt::Library& library, const std::string& symbol = SYMBOL);
    ~GachaDirection() override;

    // The opened capsule's light, a child of the capsule.
    static constexpr const char* BURST = "burst";

    // Shows the machine page at once.
    void start();
    // Taps on the area and everything in it: the machine, the pages and the arrows.
    void setTouchEnabled(bool enabled);
    bool touchEnabled() const { return mouseEnabled() && mouseChildren(); }

    const std::shared_ptr<ScrollTable>& container() const { return container_; }
    BabaMessage& mes() const { return *mes_; }

private:
    void onSceneAttached(rt::Event& e);

    std::shared_ptr<ScrollTable> container_;
    std::shared_ptr<BabaMessage> mes_;
    rt::Listener attachListener_{[this](rt::Event& e) { onSceneAttached(e); }};
};

}  // namespace wq
