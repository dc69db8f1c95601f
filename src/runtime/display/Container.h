#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/ArtDeclaration.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// A display object with children in depth order: index 0 is drawn first (at the back).
class Container : public DisplayObject {
public:
    Container() = default;
    ~Container() override;

    // Adding a child that has a parent takes it from there first (from this container too:
    // it then moves to the given depth).
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // Index 0 is the back; an index past the end appends.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Returns the child, or null when it was not a child (then nothing changes).
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();
    // Whether `object` is this container or one of its descendants.
    bool contains(const DisplayObject* object) const;
    bool isChild(const DisplayObject* object) const { return object && object->parent() == this; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    // Null when the index is outside the list.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child (from the back) with that instance name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> child(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // The same for a child the artwork must have: throws std::invalid_argument naming this
    // object's symbol and the child when there is none of that kind.
    template <class T>
    std::shared_ptr<T> requiredChild(const std::string& name) const {
        auto found = child<T>(name);
        if (!found) throwMissingChild(name);
        return found;
    }
    // The same for a child its class declares: the name is written once, and a path reaches
    // into nested clips.
    template <class T>
    std::shared_ptr<T> child(const ArtPart<T>& part) const {
        return std::dynamic_pointer_cast<T>(childAtPath(part.path));
    }
    template <class T>
    std::shared_ptr<T> requiredChild(const ArtPart<T>& part) const {
        auto found = child(part);
        if (!found) throwMissingChild(part.path);
        return found;
    }
    // The descendant at a dotted path of instance names ("face.eye"), or null.
    std::shared_ptr<DisplayObject> childAtPath(const std::string& path) const;
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Whether descendants can be the targets of pointer events; when false, a hit on any
    // descendant makes this container the target.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    bool isInteractive() const override { return true; }

private:
    [[noreturn]] void throwMissingChild(const std::string& name) const;
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace rt
