/*
 * Draws a whole number across a row of digit slots held ones first in gNum_. Construction collects
 * the slots and sets the place count before the first number. After that each setter checks or
 * clamps its input, stores it and calls redraw(), which rebuilds the whole row from the stored
 * state. Faces are chosen first and positions second, because centring measures the pictures.
 */
#include "wq/number/GraphicalNumbers.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/assets/Library.h"

namespace wq {

namespace {

rt::ArtPart<GraphicalNumber> slotPart(int place) { return rt::ArtPart<GraphicalNumber>{"num" + std::to_string(place)}; }

}  // namespace

// Only the ones slot is declared; how many more there are is settled by collectSlots() from the
// children found.
rt::ArtDeclaration GraphicalNumbers::art(const std::string& symbol) { return {symbol, {slotPart(0)}}; }

GraphicalNumbers::GraphicalNumbers(const std::string& symbol) : rt::Clip(symbol) { collectSlots(); }

GraphicalNumbers::GraphicalNumbers(const rt::Library& library, const std::string& symbol)
    : rt::Clip(library, symbol) {
    collectSlots();
}

void GraphicalNumbers::bindSymbols(rt::Library& library) {
    // The factories keep this pointer, so the library must stay at the same address for as long as
    // they can run.
    const rt::Library* lib = &library;
    library.bindClass(GraphicalNumber::SYMBOL,
                      [lib] { return std::make_shared<GraphicalNumber>(*lib, GraphicalNumber::SYMBOL); });
    library.bindClass(SYMBOL, [lib] { return std::make_shared<GraphicalNumbers>(*lib, SYMBOL); });
    library.bindClass(PAYOUT_SYMBOL, [lib] {
        auto payout = std::make_shared<GraphicalNumbers>(*lib, PAYOUT_SYMBOL);
        payout->setHead(HEAD_PLUS);
        payout->setAlign(ALIGN_CENTER);
        return payout;
    });
}

void GraphicalNumbers::collectSlots() {
    // The child count decides which names are expected: three children must be num0, num1 and
    // num2. A stray extra child therefore shows up as a missing num3 and throws.
    for (int i = 0; i < numChildren(); ++i) {
        const auto part = slotPart(i);
        auto found = child(part);
        if (!found)
            throw std::invalid_argument("GraphicalNumbers '" + symbolName() + "': no GraphicalNumber named '" +
                                        part.path +
                                        "' among its " + std::to_string(numChildren()) +
                                        " children (every child is a slot; bind the digit symbol first)");
        found->takeAuthoringX();
        gNum_.push_back(std::move(found));
    }
    // The place count has to come first, as setNumber() clamps by it. A symbol without children is
    // refused here, since 0 places is out of range.
    setMaxPlace(static_cast<unsigned>(gNum_.size()));
    setNumber(0);
}

void GraphicalNumbers::setNumber(int value) {
    long long top = 1;
    // With 3 places top becomes 1000, so 1234 is stored as 999 and -5 as 0. The loop stops once
    // top exceeds the largest int, at 10^10, so a longer row can't overflow it and any
    // non-negative int passes unchanged.
    for (unsigned i = 0; i < maxPlace_ && top <= 0x7FFFFFFF; ++i) top *= 10;
    number_ = static_cast<int>(std::clamp<long long>(value, 0, top - 1));
    redraw();
}

void GraphicalNumbers::setMaxPlace(unsigned places) {
    if (places < 1 || places > gNum_.size())
        throw std::invalid_argument("GraphicalNumbers '" + symbolName() + "': maxPlace " + std::to_string(places) +
                                    " is outside 1 to its " + std::to_string(gNum_.size()) + " slots");
    maxPlace_ = places;
    redraw();
}

void GraphicalNumbers::setHead(const std::string& head) {
    if (head != HEAD_NONE && head != HEAD_PLUS && head != HEAD_MINUS)
        throw std::invalid_argument("GraphicalNumbers: unknown head \"" + head + "\"");
    head_ = head;
    redraw();
}

void GraphicalNumbers::setAlign(const std::string& align) {
    if (align != ALIGN_LEFT && align != ALIGN_CENTER && align != ALIGN_RIGHT)
        throw std::invalid_argument("GraphicalNumbers: unknown align \"" + align + "\"");
    align_ = align;
    redraw();
}

int GraphicalNumbers::getDispNumberPlace() const {
    int digits = 1;
    // 120 leaves 12 and then 1, giving 3 digits, or 4 with a sign. The result isn't limited to
    // maxPlace_, so fillSlots() and adjustPositions() limit it themselves.
    for (int t = number_ / 10; t > 0; t /= 10) ++digits;
    return digits + (head_ != HEAD_NONE ? 1 : 0);
}

void GraphicalNumbers::redraw() {
    fillSlots();
    adjustPositions();
}

// Digits fill the slots upward from `skip` without leading zeros, the sign takes the slot just
// beyond the highest digit (when there is one left), every other slot is blank.
void GraphicalNumbers::fillSlots() {
    const int shown = getDispNumberPlace();
    const int places = static_cast<int>(maxPlace_);
    // Left alignment blanks the low slots so that the number ends in the highest one. With 8
    // places, 42 without a sign gives a skip of 6: slot 6 shows 2 and slot 7 shows 4.
    const int skip = align_ == ALIGN_LEFT ? std::max(0, places - shown) : 0;
    int t = number_;
    bool done = false;
    std::string pendingSign = head_;
    for (int i = 0; i < places; ++i) {
        GraphicalNumber& slot = *gNum_[i];
        if (i < skip) {
            slot.setNum(GraphicalNumber::LABEL_NONE);
        } else if (!done) {
            slot.setNum(t % 10);
            t /= 10;
            // Tested after a digit is written, so the value 0 still shows one 0. For 120 with a
            // plus the slots from 0 up read 0, 2, 1, plus, then blanks.
            done = t == 0;
        } else if (pendingSign == HEAD_PLUS) {
            slot.setNum(GraphicalNumber::LABEL_PLUS);
            pendingSign = HEAD_NONE;
        } else if (pendingSign == HEAD_MINUS) {
            slot.setNum(GraphicalNumber::LABEL_MINUS);
            pendingSign = HEAD_NONE;
        } else {
            slot.setNum(GraphicalNumber::LABEL_NONE);
        }
    }
}

// Slots go back to their layout places; centred, the span from the left edge of the highest
// slot in use to the right edge of slot 0 is then centred on the widget's origin.
void GraphicalNumbers::adjustPositions() {
    // Undoes the last centring first; otherwise the shifts would add up from one redraw to the
    // next, or remain after a change of alignment.
    for (auto& slot : gNum_) slot->setX(slot->authoringX());
    if (align_ != ALIGN_CENTER) return;
    // +42 takes 3 slots, so the highest is 2. Eight digits and a sign would need 9, and the limit
    // keeps the index at 7 in a row of eight.
    const int highest = std::min(getDispNumberPlace(), static_cast<int>(maxPlace_)) - 1;
    const double left = gNum_[highest]->getBounds(this).left();
    const double right = gNum_[0]->getBounds(this).right();
    const double centre = left + (right - left) / 2;
    // A span from -100 to 20 has its centre at -40, so each slot moves right by 40 and the span
    // runs from -60 to 60. Blank slots move as well, which keeps the spacing.
    for (auto& slot : gNum_) slot->setX(slot->x() - centre);
}

}  // namespace wq
