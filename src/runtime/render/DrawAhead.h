#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

class DisplayObject;

// Art about to be shown, rasterised in the frames before it shows (a popup that opens at the
// peak of a flash, a scene that replaces another at black), a little each frame, so the frame
// that first shows it only composites. What a frame shows does not change: a bitmap made ahead
// serves only if the object is then shown exactly as it was made, and is dropped otherwise.
class DrawAhead {
public:
    static DrawAhead& instance();

    // `object`, not shown now, will be shown as a child of `parent` (on a stage) with its
    // transform and look as they are now. The request ends once it is shown, is done, or either
    // is gone.
    void request(const std::shared_ptr<const DisplayObject>& object, const std::shared_ptr<const DisplayObject>& parent);
    // Works on the requests for objects to be shown on `stage`, drawn through `stageToDevice`
    // onto `view`, starting no bitmap after `deadline`.
    void work(const DisplayObject& stage, const Matrix& stageToDevice, const PixelRect& view,
              std::chrono::steady_clock::time_point deadline);
    bool pending() const { return !requests_.empty(); }

private:
    struct Request {
        std::weak_ptr<const DisplayObject> object, parent;
    };
    std::vector<Request> requests_;
};

}  // namespace rt
