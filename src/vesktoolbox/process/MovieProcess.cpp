/*
 * Ties pausing to pointer input on the children while attached.
 */
#include "vesktoolbox/process/MovieProcess.h"

namespace vesk {

void MovieProcess::setPaused(bool v) {
    IProcess::setPaused(v);
    if (attached()) setMouseChildren(!v);
}

}  // namespace vesk
