#pragma once

#include <string>
#include <variant>

#include "runtime/display/Clip.h"

namespace rt {
class Library;
}

namespace wq {

// One digit slot of a GraphicalNumbers: a clip whose frames 1 to 10 show the digits 0 to 9,
// and whose labelled frames show a blank, a plus sign and a minus sign.
class GraphicalNumber : public rt::Clip {
public:
    static constexpr const char* LABEL_NONE = "none";
    static constexpr const char* LABEL_PLUS = "plus";
    static constexpr const char* LABEL_MINUS = "minus";
    // The digit slot of the numbers art.
    static constexpr const char* SYMBOL = "GraphicalNumber";
    static rt::ArtDeclaration art();

    // A digit 0 to 9 or one of the labels.
    using Face = std::variant<int, std::string>;

    // Stopped on frame 1, showing 0.
    explicit GraphicalNumber(const std::string& symbol = SYMBOL);
    GraphicalNumber(const rt::Library& library, const std::string& symbol);

    const Face& num() const { return num_; }
    // A digit shows frame digit + 1. Above 9: std::out_of_range "Number1 数値がオーバーしています。"
    // and the value; below 0: std::invalid_argument "Number1 不正な型が指定されました。" and the value.
    void setNum(int digit);
    // A whole number as above; any other number is refused as of the wrong type.
    void setNum(double value);
    // A frame label; one the clip lacks is refused by the clip (std::invalid_argument).
    void setNum(const std::string& label);

    // The slot's x as placed in the layout, truncated toward zero.
    int authoringX() const { return authoringX_; }
    // Takes the current x as the layout position. A timeline places its children after making
    // them, so the widget calls this once its own timeline has put the slot in place.
    void takeAuthoringX();

private:
    Face num_ = 0;
    int authoringX_ = 0;
};

}  // namespace wq
