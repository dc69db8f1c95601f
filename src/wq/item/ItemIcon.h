#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"

namespace wq {

class Item;

// Fits a picture to an icon by their masks: `picture` is scaled so that its own mask
// (`pictureMask`, a child of it) takes the size of `iconMask` (a child of the icon, stretched
// along each axis), and moved so that its mask's top-left corner lies at the icon's origin.
void fitMaskToIcon(rt::DisplayObject& picture, rt::DisplayObject& pictureMask, rt::DisplayObject& iconMask);

// One help item in the item list: its picture fitted to the icon's picture area, a black
// silhouette until the item is owned. An unlocked icon opens the item's detail.
class ItemIcon : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "ItemIcon";
    static rt::ArtDeclaration art();

    // Locked. Throws std::invalid_argument for an id outside 1 to ItemData::MAX or a child the
    // artwork lacks.
    explicit ItemIcon(int itemID);

    // True locks (every pixel of the picture black, alpha kept, no taps); false unlocks for
    // good: the colours come back and taps open the detail. Unlocking an unlocked icon does
    // nothing.
    void setBlack(bool black);

    int itemID() const { return itemID_; }
    bool silhouette() const { return silhouette_; }
    Item& item() const { return *item_; }
    rt::DisplayObject& iconMask() const { return *iconMask_; }

private:
    void onTap(rt::Event&);

    int itemID_;
    std::shared_ptr<Item> item_;
    std::shared_ptr<rt::DisplayObject> iconMask_;
    bool silhouette_ = false;
    rt::Listener tapListener_{[this](rt::Event& e) { onTap(e); }};
};

}  // namespace wq
