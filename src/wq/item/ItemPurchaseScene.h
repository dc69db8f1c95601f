#pragma once

#include "veskapplib/scene/PopupScene.h"

namespace wq {

// The shop: offers the day's item at its price; started with the item id.
class ItemPurchaseScene : public vesk::PopupScene {
public:
    // A CustomDataEvent on the bus whose data is the id (int) of an item just come to own.
    static constexpr const char* ITEM_PURCHASE = "item_purchase";

    ItemPurchaseScene();
};

}  // namespace wq
