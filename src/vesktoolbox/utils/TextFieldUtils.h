#pragma once

namespace rt {
class TextField;
}

namespace vesk {

// Centres the field's text vertically on the box laid out for the field: `baseY` is the field's
// laid-out top, remembered when the screen was built (the field's y moves with every call, so
// it cannot serve as its own base). The box's centre is cut to a whole number toward zero, then
// the field's y becomes that centre minus half the height of the text it holds now.
void setTextFieldVerticalCenter(rt::TextField& field, double baseY);

}  // namespace vesk
