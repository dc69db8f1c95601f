#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wq {

// A help item of the catalogue (assets/data/items.json). Owning an item is permanent: no rule
// reads `consume`.
struct ItemData {
    static constexpr int MAX = 18;

    int id = 0;
    std::string title;
    std::string description;
    int price = 0;
    bool consume = false;
    // Weight in the capsule draw.
    int rate = 0;
    // Weight in the shop's daily choice.
    int shopRate = 0;
    // The item's own list of persons; the walk decides by each person's itemID instead.
    std::vector<int> personID;

    // A new record on every call; none for an id outside 1 to MAX. Throws ContentError when
    // the item file is unreadable or malformed.
    static std::optional<ItemData> getItemData(int id);
};

}  // namespace wq
