#include "runtime/render/DrawAhead.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {
// Requests kept at most: the newest win.
constexpr size_t MAX_REQUESTS = 4;

// `o`'s coordinates to the device, multiplied from the top of its tree down as a frame's walk
// does, so a bitmap made ahead is made for the very same transform.
Matrix toDevice(const DisplayObject& o, const Matrix& topToDevice) {
    std::vector<const DisplayObject*> below;
    for (const DisplayObject* p = &o; p->parent(); p = p->parent()) below.push_back(p);
    Matrix m = topToDevice;
    for (auto it = below.rbegin(); it != below.rend(); ++it) m = m * (*it)->matrix();
    return m;
}
}  // namespace

// Never destroyed, like the cache budget: requests may name objects held by statics.
DrawAhead& DrawAhead::instance() {
    static auto* ahead = new DrawAhead;
    return *ahead;
}

void DrawAhead::request(const std::shared_ptr<const DisplayObject>& object,
                        const std::shared_ptr<const DisplayObject>& parent) {
    if (!object || !parent || object->parent()) return;
    std::erase_if(requests_, [&](const Request& r) { return r.object.lock() == object; });
    if (requests_.size() == MAX_REQUESTS) requests_.erase(requests_.begin());
    requests_.push_back({object, parent});
}

void DrawAhead::work(const DisplayObject& stage, const Matrix& stageToDevice, const PixelRect& view,
                     std::chrono::steady_clock::time_point deadline) {
    std::erase_if(requests_, [&](const Request& r) {
        const auto object = r.object.lock();
        const auto parent = r.parent.lock();
        // Once shown, the frames draw it themselves.
        if (!object || !parent || object->parent()) return true;
        if (&parent->root() != &stage) return false;
        return Renderer::drawAhead(*object, toDevice(*parent, stageToDevice), stageToDevice, view, deadline);
    });
}

}  // namespace rt
