#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "veskapplib/scrollpage/BasePage.h"
#include "wq/data/ItemData.h"

namespace rt {
class TextField;
}

namespace wq {

class Item;

// The shop page of the table: the day's help item on a stand with its price. A tap on the item
// opens the purchase popup; once the item is owned (bought, or drawn at the machine) the page
// shows it sold out until the next launch.
class ItemPage : public vesk::BasePage {
public:
    static constexpr const char* SYMBOL = "ItemPage";
    static constexpr const char* SOLD_OUT_TEXT = "売り切れ";
    // The accent red: the tag reads as stamped sold out.
    static constexpr uint32_t SOLD_OUT_COLOR = 0xE9705A;
    static rt::ArtDeclaration art();

    // Sold out from the start when the item is owned already. Throws std::invalid_argument for
    // an id that is no item, or art without `item` (an Item), `itemHit` or `price` (a text field).
    explicit ItemPage(int itemID, std::string pageID = "");
    ~ItemPage() override;

    int itemID() const { return itemID_; }
    bool soldOut() const { return soldOut_; }
    const ItemData& data() const { return data_; }
    Item& item() const { return *item_; }
    rt::TextField& price() const { return *price_; }

private:
    void setSoldOut();

    std::shared_ptr<Item> item_;
    // The item's whole picture box under it: a tap between its painted lines (a ring, a
    // handle) still reaches the item.
    std::shared_ptr<rt::DisplayObject> itemHit_;
    std::shared_ptr<rt::TextField> price_;
    int itemID_;
    bool soldOut_ = false;
    ItemData data_;
    rt::Listener onItemTap_;
    rt::Listener onPurchase_;
};

}  // namespace wq
