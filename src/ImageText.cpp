/*
 * Keeps the card file as a table behind a cache and hands out copies of its records. A card's
 * number is its place in the list plus one, so lookup is plain indexing.
 */
#include "ImageText.h"

#include <vector>

#include "Config.h"
#include "wq/data/ContentFile.h"

namespace {

std::vector<ImageText::TextData> readCards() {
    const wq::ContentFile file("cards.json");
    const nlohmann::json& list = file.list("cards", Config::NETA_NUM);
    std::vector<ImageText::TextData> cards;
    for (size_t i = 0; i < list.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const wq::ContentEntry card(file, "card " + std::to_string(number), list[i]);
        card.checkPlace("number", number);
        cards.push_back({card.text("title"), card.text("mes"), card.integer("rare", ImageText::NORMAL, ImageText::NIJI)});
    }
    return cards;
}

wq::ContentCache<std::vector<ImageText::TextData>> cardTable(readCards);

}  // namespace

ImageText::TextData ImageText::getTextData(int number) {
    const auto& table = cardTable.get();
    // The table is fetched first, so a malformed file throws even for number 0. Card 1 is index 0.
    if (number < 1 || number > static_cast<int>(table.size())) return {};
    return table[number - 1];
}
