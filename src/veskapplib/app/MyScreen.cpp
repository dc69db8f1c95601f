/*
 * Computes how the stage fits the device screen; the stage pointer in LGlobal must be set first.
 */
#include "veskapplib/app/MyScreen.h"

#include <algorithm>

#include "runtime/Runtime.h"
#include "veskapplib/app/AppUtils.h"
#include "veskapplib/global/LGlobal.h"

namespace vesk {

void MyScreen::init() {
    stageSize = {0, 0, LGlobal::stage->stageWidth(), LGlobal::stage->stageHeight()};
    if (AppUtils::isEmulator()) {
        deviceSize = stageSize;
    } else {
        const rt::DeviceInfo d = rt::Runtime::current().platform().device();
        deviceSize = {0, 0, d.screenWidth, d.screenHeight};
    }
    // A 400 x 600 stage on an 800 x 1800 screen gives min(2, 3) = 2, a visible area of 400 x 900
    // and an edge starting at (0, -150).
    scale = std::min(deviceSize.width / stageSize.width, deviceSize.height / stageSize.height);
    const double w = deviceSize.width / scale, h = deviceSize.height / scale;
    edge = {stageSize.width / 2 - w / 2, stageSize.height / 2 - h / 2, w, h};
}

}  // namespace vesk
