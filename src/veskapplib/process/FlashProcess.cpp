/*
 * Runs a screen flash as a chain of two tweens on one cover shape: onInitialize() fades in, its
 * completion calls the first callback and fadeOut(), and the completion of that calls finish().
 * The Document must exist before construction, because the cover is added to its layer there.
 */
#include "veskapplib/process/FlashProcess.h"

#include "runtime/Runtime.h"
#include "veskapplib/app/Document.h"

namespace vesk {

std::shared_ptr<rt::Shape> makeScreenCover(uint32_t color) {
    auto cover = std::make_shared<rt::Shape>();
    cover->fillRect({0, 0, 800, 1200}, color, 1);
    cover->setPosition(-200, -200);
    cover->setAlpha(0);
    Document::instance()->onTheSceneLayer().addChild(cover);
    return cover;
}

void removeScreenCover(const std::shared_ptr<rt::Shape>& cover) {
    // A cover that has no parent is left as it is.
    if (auto* parent = cover->parent()) parent->removeChild(cover.get());
}

FlashProcess::FlashProcess(std::string id, uint32_t color, double inTime, double outTime,
                           std::function<void()> inCallback, std::function<void()> outCallback)
    : Process(std::move(id)),
      shape_(makeScreenCover(color)),
      inTime_(inTime),
      outTime_(outTime),
      color_(color),
      fadeInEndCallback_(std::move(inCallback)),
      fadeOutEndCallback_(std::move(outCallback)) {}

// The fades run on the tween engine, which would call back into a process that is gone.
FlashProcess::~FlashProcess() {
    // At shutdown the runtime may already be gone, and its tween engine with it.
    if (rt::Runtime::exists()) rt::Runtime::current().tweens().removeTweens(shape_.get());
}

void FlashProcess::onInitialize() {
    Process::onInitialize();
    shape_->setAlpha(0);
    rt::Runtime::current().tweens().addTween(shape_, {{"alpha", 1.0}}, {inTime_, 0, "easeOutCubic", [this] {
        if (fadeInEndCallback_) fadeInEndCallback_();
        fadeOut();
    }});
}

void FlashProcess::fadeOut() {
    rt::Runtime::current().tweens().addTween(shape_, {{"alpha", 0.0}}, {outTime_, 0, "easeOutCubic", [this] {
        finish();
    }});
}

void FlashProcess::finish() {
    // The callback runs while the cover is still on its layer; removal and kill follow.
    if (fadeOutEndCallback_) fadeOutEndCallback_();
    removeScreenCover(shape_);
    setKill(true);
}

}  // namespace vesk
