/*
 * Takes a dying entry off the budget's list and measures the memory an entry holds.
 */
#include "runtime/render/RenderCacheEntry.h"

#include "runtime/render/CacheBudget.h"

namespace rt {

RenderCacheEntry::~RenderCacheEntry() {
    // The budget lists raw pointers; entries kept behind another have no owner and are not listed.
    if (owner) CacheBudget::instance().remove(*this);
}

size_t RenderCacheEntry::bytesWithKept() const {
    size_t bytes = 0;
    if (surface && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS)
        bytes = static_cast<size_t>(cairo_image_surface_get_stride(surface.get())) *
                static_cast<size_t>(cairo_image_surface_get_height(surface.get()));
    return bytes + (previous ? previous->bytesWithKept() : 0);
}

}  // namespace rt
