#pragma once

#include "runtime/display/Container.h"

namespace vesk {

// The plain display container of the root's layers and of the layers inside scenes: the
// ordinary container operations and nothing else. The layers placed in the asset library are
// built as empty clips, which are containers of that kind.
using Layer = rt::Container;

}  // namespace vesk
