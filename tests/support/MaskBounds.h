#pragma once

#include "runtime/display/DisplayObject.h"

namespace testsupport {

// A hidden mask's place in `space`, measured with the mask shown for a moment (hidden objects
// have no bounds).
inline rt::Rect maskIn(const rt::DisplayObject& mask, const rt::DisplayObject& space) {
    auto& shown = const_cast<rt::DisplayObject&>(mask);
    shown.setVisible(true);
    const rt::Rect r = mask.getBounds(&space);
    shown.setVisible(false);
    return r;
}

}  // namespace testsupport
