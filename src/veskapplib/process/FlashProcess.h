#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/Shape.h"
#include "vesktoolbox/process/IProcess.h"

namespace vesk {

// Covers the whole screen with one colour, fades it in and out again, and calls back at the
// peak (where the caller swaps what lies beneath) and at the end. From construction until it is
// removed the cover takes every tap, so nothing beneath reacts.
class FlashProcess : public Process {
public:
    FlashProcess(std::string id = "", uint32_t color = 16777215, double inTime = 1, double outTime = 1,
                 std::function<void()> inCallback = nullptr, std::function<void()> outCallback = nullptr);
    ~FlashProcess() override;

    void onInitialize() override;
    const std::shared_ptr<rt::Shape>& shape() const { return shape_; }

private:
    void fadeOut();
    void finish();

    std::shared_ptr<rt::Shape> shape_;
    double inTime_;
    double outTime_;
    uint32_t color_;
    std::function<void()> fadeInEndCallback_;
    std::function<void()> fadeOutEndCallback_;
};

// The cover of the screen effects: a rectangle from (-200, -200), 800 x 1200, on the layer
// above every scene, transparent at first.
std::shared_ptr<rt::Shape> makeScreenCover(uint32_t color);
void removeScreenCover(const std::shared_ptr<rt::Shape>& cover);

}  // namespace vesk
