#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "wq/number/GraphicalNumber.h"

namespace rt {
class Library;
}

namespace wq {

// A number drawn with digit pictures: a row of slots num0 (the ones), num1 (the tens), ...,
// with an optional sign before the number and left, right or centred alignment. The value is
// never negative; the sign is a fixed decoration. Every write redraws at once.
class GraphicalNumbers : public rt::Clip {
public:
    static constexpr const char* HEAD_NONE = "なし";
    static constexpr const char* HEAD_PLUS = "+";
    static constexpr const char* HEAD_MINUS = "-";
    static constexpr const char* ALIGN_LEFT = "left";
    static constexpr const char* ALIGN_CENTER = "center";
    static constexpr const char* ALIGN_RIGHT = "right";

    // The widget symbols of the numbers art: eight slots, unsigned and right-aligned; and the
    // payout over a helped person, eight slots with a plus sign, centred on its origin.
    static constexpr const char* SYMBOL = "GraphicalNumbers";
    static constexpr const char* PAYOUT_SYMBOL = "PayoutNumbers";
    // A widget has at least the ones slot.
    static rt::ArtDeclaration art(const std::string& symbol = SYMBOL);

    // Every child of the symbol is a slot, named num0, num1, ... in order; a child that is not
    // a GraphicalNumber or is misnamed throws std::invalid_argument naming it.
    explicit GraphicalNumbers(const std::string& symbol = SYMBOL);
    GraphicalNumbers(const rt::Library& library, const std::string& symbol);

    // Makes the library build the digit slot as GraphicalNumber, and the two widget symbols
    // as GraphicalNumbers with their settings (the layout's, as a symbol cannot carry them).
    static void bindSymbols(rt::Library& library);

    int number() const { return number_; }
    // Clamped to 0 .. 10^maxPlace - 1.
    void setNumber(int value);
    unsigned maxPlace() const { return maxPlace_; }
    // 1 to the number of slots; anything else throws std::invalid_argument.
    void setMaxPlace(unsigned places);
    const std::string& head() const { return head_; }
    // HEAD_NONE, HEAD_PLUS or HEAD_MINUS; anything else throws std::invalid_argument.
    void setHead(const std::string& head);
    const std::string& align() const { return align_; }
    // ALIGN_LEFT, ALIGN_CENTER or ALIGN_RIGHT; anything else throws std::invalid_argument.
    void setAlign(const std::string& align);

    // Slots the value takes: its decimal digits (1 for 0), plus 1 for a sign.
    int getDispNumberPlace() const;

    // The slots, ones first.
    const std::vector<std::shared_ptr<GraphicalNumber>>& gNum() const { return gNum_; }

private:
    void collectSlots();
    void redraw();
    void fillSlots();
    void adjustPositions();

    std::vector<std::shared_ptr<GraphicalNumber>> gNum_;
    int number_ = 0;
    unsigned maxPlace_ = 0;
    std::string head_ = HEAD_NONE;
    std::string align_ = ALIGN_RIGHT;
};

}  // namespace wq
