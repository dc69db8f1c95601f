/*
 * Shows one digit or sign by stopping a clip on the matching frame. Both constructors end in the
 * same state, and the setNum() overloads all move the clip first and record the face afterwards,
 * so a refused value leaves num() unchanged. The layout x is stored apart from the live x, so that
 * an owner can shift the slot and put it back.
 */
#include "wq/number/GraphicalNumber.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace wq {

namespace {

const char* const kOverflow = "Number1 数値がオーバーしています。";
const char* const kWrongType = "Number1 不正な型が指定されました。";
// Digit d is on frame d + 1.
constexpr int FIRST_DIGIT_FRAME = 1;

std::string text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

rt::ArtDeclaration GraphicalNumber::art() {
    // Digit 9 needs frame 10, so that is the highest frame the artwork must have.
    return {SYMBOL, {}, {FIRST_DIGIT_FRAME + 9}, {LABEL_NONE, LABEL_PLUS, LABEL_MINUS}};
}

GraphicalNumber::GraphicalNumber(const std::string& symbol) : rt::Clip(symbol) {
    stop();
    setNum(0);
    takeAuthoringX();
}

GraphicalNumber::GraphicalNumber(const rt::Library& library, const std::string& symbol) : rt::Clip(library, symbol) {
    stop();
    setNum(0);
    takeAuthoringX();
}

// Truncation drops the fraction on either side of zero: 12.7 gives 12 and -12.7 gives -12.
void GraphicalNumber::takeAuthoringX() { authoringX_ = static_cast<int>(std::trunc(x())); }

void GraphicalNumber::setNum(int digit) {
    if (digit > 9) throw std::out_of_range(kOverflow + std::to_string(digit));
    if (digit < 0) throw std::invalid_argument(kWrongType + std::to_string(digit));
    gotoAndStop(FIRST_DIGIT_FRAME + digit);
    num_ = digit;
}

void GraphicalNumber::setNum(double value) {
    // Written as a negation so that NaN, which fails every comparison, is refused too. 9.5 fails
    // here as not whole, while 12.0 passes and is refused below as too large; after both checks
    // the cast is exact.
    if (!(value >= 0) || std::trunc(value) != value) throw std::invalid_argument(kWrongType + text(value));
    if (value > 9) throw std::out_of_range(kOverflow + text(value));
    setNum(static_cast<int>(value));
}

void GraphicalNumber::setNum(const std::string& label) {
    gotoAndStop(label);
    num_ = label;
}

}  // namespace wq
