#pragma once

#include <cairo.h>

#include "runtime/display/Geometry.h"

namespace rt {

// Paints `bitmap` through `toDevice` (its pixels to the device's) onto the current target of
// `cr`, inside its clip, exactly as
//     cairo_set_matrix(toDevice); cairo_set_source_surface(bitmap, 0, 0);
//     nearest-pixel filter, no extend; cairo_paint_with_alpha(alpha)
// would with the operator OVER, to the byte, but in one pass over the pixels the bitmap can
// land on instead of cairo's general sampler and a separate blend. Returns false, having done
// nothing, for what it does not handle (another operator, a clip that is not whole rectangles,
// surfaces other than ARGB32 / RGB24 images, an unturned map, coordinates the compositor's
// fixed point could overflow): then paint through cairo. `cr`'s own state is left as it was.
bool paintTurnedNearest(cairo_t* cr, cairo_surface_t* bitmap, const Matrix& toDevice, double alpha);

}  // namespace rt
