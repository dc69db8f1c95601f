/*
 * Turns the item file into a table and hands out copies of its entries by id. A lookup goes
 * through the cache, which calls readItems when the table is absent or stale; the whole file is
 * checked at once, so one bad item fails the lookup whatever id was asked for.
 */
#include "wq/data/ItemData.h"

#include <limits>

#include "wq/data/ContentFile.h"
#include "wq/data/PersonData.h"

namespace wq {

namespace {

std::vector<ItemData> readItems() {
    const ContentFile file("items.json");
    const nlohmann::json& list = file.list("items", ItemData::MAX);
    std::vector<ItemData> items;
    for (size_t i = 0; i < list.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        const ContentEntry entry(file, "item " + std::to_string(id), list[i]);
        ItemData item;
        entry.checkPlace("id", id);
        item.id = id;
        item.title = entry.text("title");
        item.description = entry.text("description");
        item.price = entry.integer("price", 0, std::numeric_limits<int>::max());
        item.consume = entry.boolean("consume");
        item.rate = entry.integer("rate", 0, std::numeric_limits<int>::max());
        item.shopRate = entry.integer("shopRate", 0, std::numeric_limits<int>::max());
        item.personID = entry.integers("personID");
        // The reader only proves these are integers, so the range of person ids is checked here.
        // An empty list passes.
        for (int person : item.personID)
            if (person < 1 || person > PersonData::MAX)
                entry.fail("\"personID\" holds " + std::to_string(person) + ", not a person id 1 to " +
                           std::to_string(PersonData::MAX));
        items.push_back(std::move(item));
    }
    return items;
}

ContentCache<std::vector<ItemData>> itemTable(readItems);

}  // namespace

std::optional<ItemData> ItemData::getItemData(int id) {
    const auto& table = itemTable.get();
    if (id < 1 || id > static_cast<int>(table.size())) return std::nullopt;
    // Ids count from 1 and the table from 0: id 18 is element 17.
    return table[id - 1];
}

}  // namespace wq
