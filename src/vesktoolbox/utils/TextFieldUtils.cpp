/*
 * Vertical centring of text: base 10.5, box 30 and text 20 give centre 25 and y 15.
 */
#include "vesktoolbox/utils/TextFieldUtils.h"

#include <cmath>

#include "runtime/display/TextField.h"

namespace vesk {

void setTextFieldVerticalCenter(rt::TextField& field, double baseY) {
    const double centre = std::trunc(baseY + field.boxHeight() / 2);
    field.setY(centre - field.textHeight() / 2);
}

}  // namespace vesk
