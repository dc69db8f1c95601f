#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Clip.h"

namespace rt {
class Stage;
}

namespace wq {

// A horizontal slider drawn in the artwork: a track `gauge` whose left end lies at x = 0 of the
// bar, and a knob `thumb` whose x over the track's width is the value (0 to 1). A press on the
// bar moves the knob there and drags it until the pointer is released anywhere; every knob move
// and every setValue dispatches CHANGE_VOLUE on the bar, and listeners read getValue().
class SlideBar : public rt::Clip {
public:
    static constexpr const char* CHANGE_VOLUE = "change_volue";

    // Throws std::invalid_argument naming the symbol when it lacks `thumb` or `gauge`, or when
    // the track has no width.
    explicit SlideBar(const std::string& symbol);
    ~SlideBar() override;

    double getValue() const;
    // Not clamped: the knob goes wherever the value puts it.
    void setValue(double value);

    const std::shared_ptr<rt::DisplayObject>& thumb() const { return thumb_; }
    const std::shared_ptr<rt::DisplayObject>& gauge() const { return gauge_; }

    bool dragging = false;
    // Called when a press on the bar begins and when that press ends; may be empty.
    std::function<void()> downFunction;
    std::function<void()> upFunction;

private:
    std::shared_ptr<rt::DisplayObject> part(const char* name) const;
    void onPress(rt::Event& e);
    void onStageMove(rt::Event& e);
    void onStageRelease(rt::Event& e);
    void stopListeningOnStage();
    void placeThumb(rt::Event& e);
    void dispatchChange();

    std::shared_ptr<rt::DisplayObject> thumb_;
    std::shared_ptr<rt::DisplayObject> gauge_;
    // The stage the move and release listeners are on, only during a drag.
    rt::Stage* listeningStage_ = nullptr;
    rt::Listener pressListener_{[this](rt::Event& e) { onPress(e); }};
    rt::Listener stageMoveListener_{[this](rt::Event& e) { onStageMove(e); }};
    rt::Listener stageReleaseListener_{[this](rt::Event& e) { onStageRelease(e); }};
};

}  // namespace wq
