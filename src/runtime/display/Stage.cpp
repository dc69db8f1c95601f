/*
 * Turns pointer, key and frame calls into events on the display tree. Pointer calls find their
 * target by a front-to-back search, send roll-outs by comparing the target's ancestor chain with
 * that of the previous pointer call, then dispatch their own event. Press and release share a weak
 * reference to the pressed object, from which a click is derived. Frame work walks a snapshot of
 * the tree, so listeners may change the tree meanwhile.
 */
#include "runtime/display/Stage.h"

#include <algorithm>

namespace rt {

Point PointerEvent::localPoint() const {
    auto* o = dynamic_cast<DisplayObject*>(currentTarget());
    return o ? o->globalToLocal(stagePoint_) : stagePoint_;
}

Stage::Stage(double width, double height, double frameRate)
    : width_(width), height_(height), frameRate_(frameRate) {
    setName("stage");
}

namespace {

struct Hit {
    enum Kind { None, Content, Target } kind = None;
    DisplayObject* target = nullptr;
};

bool coveredByMask(const DisplayObject& o, Point stagePoint) {
    const auto& m = o.mask();
    return !m || m->hitTestPoint(stagePoint.x, stagePoint.y, true);
}

bool hitsAnything(const DisplayObject& o, Point stagePoint) {
    return o.visible() && !o.isMask() && coveredByMask(o, stagePoint) &&
           o.hitTestPoint(stagePoint.x, stagePoint.y, true);
}

// Front to back. A hit on content that cannot be a target (a shape) is handed to the nearest
// container that can; one whose container takes no pointer lets the search go on beneath.
Hit findTarget(DisplayObject& o, Point stagePoint, const DisplayObject* lookPast) {
    if (&o == lookPast || !o.visible() || o.isMask() || !coveredByMask(o, stagePoint)) return {};
    auto* c = dynamic_cast<Container*>(&o);
    if (!c) {
        if (!o.hitsContent(o.globalToLocal(stagePoint))) return {};
        // An interactive object with its mouse disabled yields None, not Content: it does not make
        // its container a target, and the search goes on beneath it.
        if (o.isInteractive()) return o.mouseEnabled() ? Hit{Hit::Target, &o} : Hit{};
        return {Hit::Content, nullptr};
    }
    if (!c->mouseChildren()) {
        if (c->mouseEnabled() && hitsAnything(*c, stagePoint)) return {Hit::Target, c};
        return {};
    }
    const auto& kids = c->children();
    // The last child is front-most. Testing before decrementing keeps the unsigned index valid for
    // an empty list too.
    for (size_t i = kids.size(); i-- > 0;) {
        Hit h = findTarget(*kids[i], stagePoint, lookPast);
        if (h.kind == Hit::Target) return h;
        // When the container takes no pointer, the content hit is dropped and the next child back
        // is tried. With children [button, shape], a hit on the shape lets the button behind it be
        // found.
        if (h.kind == Hit::Content && c->mouseEnabled()) return {Hit::Target, c};
    }
    // The container's own content lies behind its children, so it is tested last.
    if (c->hitsContent(c->globalToLocal(stagePoint)) && c->mouseEnabled()) return {Hit::Target, c};
    return {};
}

}  // namespace

DisplayObject* Stage::hitTarget(Point p, const DisplayObject* lookPast) {
    Hit h = findTarget(*this, p, lookPast);
    return h.kind == Hit::Target ? h.target : this;
}

void Stage::dispatchPointer(const char* type, Point p, DisplayObject* target) {
    PointerEvent e(type, p);
    target->dispatchEvent(e);
}

void Stage::updateRollOut(DisplayObject* target, Point p) {
    std::vector<std::weak_ptr<DisplayObject>> chain;
    for (DisplayObject* o = target; o; o = o->parent()) chain.push_back(o->weak_from_this());
    for (const auto& old : overChain_) {
        auto o = old.lock();
        if (!o) continue;
        // Moving from a button to the panel around it compares button, panel, stage with panel,
        // stage: the button alone gets a roll-out.
        const bool still = std::any_of(chain.begin(), chain.end(), [&](const auto& w) { return w.lock() == o; });
        if (!still) {
            PointerEvent e(PointerEvent::ROLL_OUT, p, false);
            o->dispatchEvent(e);
        }
    }
    overChain_ = std::move(chain);
}

void Stage::pointerPress(Point p) {
    DisplayObject* t = hitTarget(p);
    updateRollOut(t, p);
    pressTarget_ = t->weak_from_this();
    dispatchPointer(PointerEvent::PRESS, p, t);
}

void Stage::pointerMove(Point p) {
    DisplayObject* t = hitTarget(p);
    updateRollOut(t, p);
    dispatchPointer(PointerEvent::MOVE, p, t);
}

void Stage::pointerRelease(Point p) {
    DisplayObject* t = hitTarget(p);
    updateRollOut(t, p);
    // A strong reference, so the target outlives release listeners that drop it and can still be
    // compared with the pressed object.
    auto keep = t->weak_from_this().lock();
    dispatchPointer(PointerEvent::RELEASE, p, t);
    auto pressed = pressTarget_.lock();
    // Cleared before the click, so a second release without a new press sends none.
    pressTarget_.reset();
    if (pressed && pressed == keep && pressed->stage() == this) dispatchPointer(PointerEvent::CLICK, p, pressed.get());
}

bool Stage::dispatchKey(const char* type, int keyCode) {
    KeyboardEvent e(type, keyCode);
    dispatchEvent(e);
    return e.isDefaultPrevented();
}

bool Stage::keyDown(int keyCode) { return dispatchKey(KeyboardEvent::KEY_DOWN, keyCode); }
bool Stage::keyUp(int keyCode) { return dispatchKey(KeyboardEvent::KEY_UP, keyCode); }

void Stage::activate() {
    Event e(Event::ACTIVATE);
    dispatchEvent(e);
}

void Stage::deactivate() {
    Event e(Event::DEACTIVATE);
    dispatchEvent(e);
}

std::vector<std::shared_ptr<DisplayObject>> Stage::snapshot() {
    std::vector<std::shared_ptr<DisplayObject>> all;
    // A stack in place of recursion. Children are pushed in reverse so the first is popped first:
    // a stage holding A (with child A1) and B gives stage, A, A1, B.
    std::vector<DisplayObject*> todo{this};
    while (!todo.empty()) {
        DisplayObject* o = todo.back();
        todo.pop_back();
        all.push_back(o->shared_from_this());
        if (auto* c = dynamic_cast<Container*>(o))
            for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) todo.push_back(it->get());
    }
    return all;
}

void Stage::broadcastEnterFrame() {
    for (auto& o : snapshot()) {
        // An earlier listener in this same walk may have taken the object off the stage.
        if (o->stage() != this || !o->hasEventListener(Event::ENTER_FRAME)) continue;
        Event e(Event::ENTER_FRAME);
        // The qualified call bypasses virtual dispatch, so an override of dispatchEvent does not
        // run for this event.
        o->EventDispatcher::dispatchEvent(e);
    }
}

void Stage::advanceTimelines() {
    for (auto& o : snapshot())
        if (o->stage() == this) o->advanceTimeline();
}

}  // namespace rt
