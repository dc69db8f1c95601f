#pragma once

#include <memory>

#include "runtime/display/Container.h"

namespace rt {

// A button with up, over, down and hit looks: it shows "down" while pressed, "over" while the
// pointer rests on it (on a desktop), "up" otherwise, and takes the pointer on its hit look
// (its current look when it has none). Its children never become pointer targets. The hit
// look must be an object of its own, not one of the other looks. A pointer over it shows the hand.
class Button : public Container {
public:
    Button(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
           std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit);

    enum class State { Up, Over, Down };
    State state() const { return state_; }

    Rect contentBounds() const override;
    bool hitsContent(Point p) const override;

private:
    void show(State s);

    std::shared_ptr<DisplayObject> looks_[3];
    std::shared_ptr<DisplayObject> hit_;
    State state_ = State::Up;
    Listener onPress_, onRelease_, onRollOut_;
};

}  // namespace rt
