/*
 * Fades a full-screen cover one way with a tween started in onInitialize; its completion runs the
 * callback, removes the cover and marks the process killed.
 */
#include "FadeProcess.h"

#include "runtime/Runtime.h"
#include "veskapplib/process/FlashProcess.h"

FadeProcess::FadeProcess(std::string type, double time, uint32_t color, std::function<void()> callback, std::string id)
    : vesk::Process(std::move(id)),
      shape_(vesk::makeScreenCover(color)),
      color_(color),
      type_(std::move(type)),
      time_(time),
      callback_(std::move(callback)) {}

FadeProcess::~FadeProcess() {
    // The completion captures this, so a tween outliving the process would call into a destroyed
    // object. At shutdown the runtime may be gone already.
    if (rt::Runtime::exists()) rt::Runtime::current().tweens().removeTweens(shape_.get());
}

void FadeProcess::onInitialize() {
    vesk::Process::onInitialize();
    // Only "OUT" starts covered; any other type fades in like "IN".
    const bool out = type_ == "OUT";
    shape_->setAlpha(out ? 1 : 0);
    rt::Runtime::current().tweens().addTween(shape_, {{"alpha", out ? 0.0 : 1.0}}, {time_, 0, "easeOutCubic", [this] {
        if (callback_) callback_();
        vesk::removeScreenCover(shape_);
        setKill(true);
    }});
}
