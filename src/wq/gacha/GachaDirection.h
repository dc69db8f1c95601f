#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace rt {
class Library;
}

namespace wq {

class BabaMessage;
class ScrollTable;

// The machine area of the counter: the paged table (`container`: the machine page, then the
// day's shop page) and the shopkeeper's speech bubble (`mes`) above it.
class GachaDirection : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "GachaDirection";

    // Throws std::invalid_argument when the symbol lacks `container` (a ScrollTable) or `mes`
    // (a BabaMessage).
    explicit GachaDirection(const rt::Library& library, const std::string& symbol = SYMBOL);

    // Shows the machine page at once.
    void start();
    // Taps on the area and everything in it: the machine, the pages and the arrows.
    void setTouchEnabled(bool enabled);
    bool touchEnabled() const { return mouseEnabled() && mouseChildren(); }

    const std::shared_ptr<ScrollTable>& container() const { return container_; }
    BabaMessage& mes() const { return *mes_; }

private:
    std::shared_ptr<ScrollTable> container_;
    std::shared_ptr<BabaMessage> mes_;
};

}  // namespace wq
