#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace wq {

// The picture clip of the help items: frame n is item n. Its `iconMask` child (hidden) is the
// mask of the item icons.
class Item : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "Item";
    static rt::ArtDeclaration art();
    Item();
    void setItemID(int id);
    void setMask();
    const std::shared_ptr<rt::DisplayObject>& iconMask() const { return iconMask_; }

private:
    std::shared_ptr<rt::DisplayObject> iconMask_;
};

}  // namespace wq
