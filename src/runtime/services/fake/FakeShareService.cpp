/*
 * Logs calls in order for later inspection and returns Handed even when constructed as
 * unsupported.
 */
#include "runtime/services/fake/FakeShareService.h"

#include "runtime/display/Bitmap.h"

namespace rt {

ShareOutcome FakeShareService::share(const std::string& text, const BitmapData& image) {
    shares_.push_back({text, image.width(), image.height()});
    return ShareOutcome::Handed;
}

}  // namespace rt
