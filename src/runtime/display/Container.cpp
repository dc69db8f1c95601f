/*
 * Keeps an ordered list of shared children and holds each child's raw parent_ pointer in step with
 * it. Adding ends in addChildAt and removal in removeChildAt; both raise the revisions and, on a
 * stage, notify the moved subtree. The added notice goes out after linking and the removed notice
 * before unlinking, so listeners find the object in the tree both times.
 */
#include "runtime/display/Container.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/display/Stage.h"

namespace rt {

void Container::throwMissingChild(const std::string& name) const {
    throw std::invalid_argument(symbolName() + ": the artwork has no '" + name + "' of the expected kind");
}

namespace {

// Every object of the subtree first (listeners may change the tree), then the notice to each
// that is still where the notice says.
void announce(const std::shared_ptr<DisplayObject>& top, const char* type, bool onStage) {
    std::vector<std::shared_ptr<DisplayObject>> subtree{top};
    // The vector grows while it is walked, so the loop uses an index; iterators would be
    // invalidated by push_back.
    for (size_t i = 0; i < subtree.size(); ++i)
        if (auto* c = dynamic_cast<Container*>(subtree[i].get()))
            for (const auto& child : c->children()) subtree.push_back(child);
    for (const auto& o : subtree) {
        if ((o->stage() != nullptr) != onStage) continue;
        Event e(type);
        // The qualified call bypasses DisplayObject's override, so the notice makes no capture or
        // bubbling trip through the ancestors.
        o->EventDispatcher::dispatchEvent(e);
    }
}

}  // namespace

Container::~Container() {
    // Children held elsewhere outlive the container and must not keep a dangling parent_.
    for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> Container::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> Container::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child || child.get() == this) return child;
    if (child->parent_) child->parent_->removeChild(child.get());
    // Clamped only after the detach, which may have shortened this very list: moving A to 2 in [A,
    // B, C] leaves [B, C] and ends as [B, C, A].
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    contentChanged();
    if (stage()) announce(child, Event::ADDED_TO_STAGE, true);
    return child;
}

std::shared_ptr<DisplayObject> Container::removeChild(const DisplayObject* child) {
    const int i = getChildIndex(child);
    return i < 0 ? nullptr : removeChildAt(i);
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    auto child = children_[index];
    if (stage()) {
        announce(child, Event::REMOVED_FROM_STAGE, true);
        // A listener may have moved the child meanwhile.
        index = getChildIndex(child.get());
        // A listener already took the child out, so there is nothing left to unlink here.
        if (index < 0) return child;
    }
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    contentChanged();
    return child;
}

// The list is tested afresh on each turn, so children that a removal listener adds are removed as
// well.
void Container::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

bool Container::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

std::shared_ptr<DisplayObject> Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

std::shared_ptr<DisplayObject> Container::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

std::shared_ptr<DisplayObject> Container::childAtPath(const std::string& path) const {
    const Container* owner = this;
    for (size_t start = 0;;) {
        const size_t dot = path.find('.', start);
        // For "face.eye" the first turn takes characters 0 to 3 and the next starts at 5. On the
        // last part dot is npos, and substr cuts the oversized length at the end of the string.
        auto found = owner->getChildByName(path.substr(start, dot - start));
        if (dot == std::string::npos || !found) return found;
        owner = dynamic_cast<const Container*>(found.get());
        if (!owner) return nullptr;
        start = dot + 1;
    }
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index counts positions after the child is taken out: A moved to 1 in [A, B, C] gives [B, A,
// C]. The parent stays the same, so no stage notices are sent.
void Container::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    auto keep = children_[from];
    children_.erase(children_.begin() + from);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    contentChanged();
}

}  // namespace rt
