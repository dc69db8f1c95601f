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

class GraphicalNumbers;
class Item;

// The shop: offers the day's item at its price; started with the item id (int). `yes` buys
// when the coins suffice (it is dimmed and inert when they do not); `no` closes.
class ItemPurchaseScene : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "ItemPurchaseScene";
    // A CustomDataEvent on the bus whose data is the id (int) of an item just come to own.
    static constexpr const char* ITEM_PURCHASE = "item_purchase";
    static constexpr double YES_DIMMED_ALPHA = 0.3;
    static constexpr int SE_BUY = 9;
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument naming the first child the artwork lacks.
    ItemPurchaseScene();

    // `param` must hold an item id, 1 to ItemData::MAX (std::invalid_argument otherwise).
    void start(const std::any& param = {}) override;

    rt::TextField& title() const { return *title_; }
    rt::TextField& description() const { return *description_; }
    rt::TextField& price() const { return *price_; }
    rt::DisplayObject& yes() const { return *yes_; }
    rt::DisplayObject& no() const { return *no_; }
    Item& item() const { return *item_; }
    GraphicalNumbers& num() const { return *num_; }
    int itemID() const { return itemID_; }
    const std::optional<ItemData>& data() const { return data_; }
    const rt::Rect& itemBox() const { return itemBox_; }

private:
    void buy();

    std::shared_ptr<rt::TextField> title_, description_, price_;
    std::shared_ptr<rt::DisplayObject> yes_, no_;
    std::shared_ptr<Item> item_;
    std::shared_ptr<GraphicalNumbers> num_;
    int itemID_ = 0;
    std::optional<ItemData> data_;
    rt::Rect itemBox_;
    rt::Listener yesListener_{[this](rt::Event&) { buy(); }};
    rt::Listener noListener_{[this](rt::Event&) { pop(); }};
};

}  // namespace wq
