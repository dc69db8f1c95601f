#pragma once

#include <any>
#include <memory>
#include <optional>

#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"
#include "veskapplib/scene/PopupScene.h"
#include "wq/data/ItemData.h"

namespace rt {
class DisplayObject;
class TextField;
}  // namespace rt

namespace wq {

class Item;

// Scales `picture` to fill `box` (in the picture's parent's coordinates) along the picture's
// longer side, keeping its proportions whatever scale it had before, and centres its own
// bounds on the box.
void fitPictureInBox(rt::DisplayObject& picture, const rt::Rect& box);

// The box a hidden layout rectangle marks, in its parent's coordinates. Hides it.
rt::Rect takeLayoutBox(rt::DisplayObject& marker);

// One help item shown large; started with the item id (int). Also the reveal of an item won
// at the gacha machine, with the new mark (`_new`) when the player did not own it before.
// Closed by a tap beside its window.
class ItemDetailScene : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "ItemDetailScene";
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument naming the first child the artwork lacks.
    ItemDetailScene();
    ~ItemDetailScene() override;

    // `param` must hold an item id, 1 to ItemData::MAX (std::invalid_argument otherwise).
    void start(const std::any& param = {}) override;

    rt::TextField& title() const { return *title_; }
    rt::TextField& description() const { return *description_; }
    Item& item() const { return *item_; }
    const std::optional<ItemData>& data() const { return data_; }
    double baseDesY() const { return baseDesY_; }
    const rt::Rect& itemBox() const { return itemBox_; }
    rt::DisplayObject& newMark() const { return *new_; }

private:
    void onItemGained(rt::Event& e);

    std::shared_ptr<rt::TextField> title_, description_;
    std::shared_ptr<Item> item_;
    std::shared_ptr<rt::DisplayObject> new_;
    // The item the machine has just given and whose reveal comes next; 0 for none.
    int prizeID_ = 0;
    rt::Listener gainedListener_{[this](rt::Event& e) { onItemGained(e); }};
    std::optional<ItemData> data_;
    double baseDesY_ = 0;
    rt::Rect itemBox_;
};

// The item of a start parameter: its catalogue record. Throws std::invalid_argument naming
// `scene` when the parameter is no int or no item id.
ItemData itemOfParam(const std::any& param, const char* scene);

}  // namespace wq
