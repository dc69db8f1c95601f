/*
 * Compares the card text lookup with the content file, card by card, then probes numbers that
 * belong to no card.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Config.h"
#include "ImageText.h"

TEST(ImageText, GivesEveryCardOfTheContentFileByItsNumber) {
    std::ifstream in(MUNYARI_ASSET_DIR "/data/cards.json");
    const nlohmann::json cards = nlohmann::json::parse(in).at("cards");
    // Settles the number of cards first, because the loop below would also pass on a file that had
    // lost some of them.
    ASSERT_EQ(cards.size(), static_cast<size_t>(Config::NETA_NUM));
    for (const auto& card : cards) {
        const ImageText::TextData record = ImageText::getTextData(card.at("number").get<int>());
        EXPECT_EQ(record.title, card.at("title").get<std::string>());
        EXPECT_EQ(record.mes, card.at("mes").get<std::string>());
        EXPECT_EQ(record.rare, card.at("rare").get<int>());
    }
}

TEST(ImageText, ANumberThatIsNoCardHasEmptyTextsAndNoRarity) {
    // 0 and 104 lie directly outside cards 1 and 103, which the last lines look up as the valid
    // ends of the range.
    for (int number : {0, 104, -1, 1000}) {
        const ImageText::TextData record = ImageText::getTextData(number);
        EXPECT_EQ(record.title, "") << number;
        EXPECT_EQ(record.mes, "") << number;
        EXPECT_FALSE(record.rare.has_value()) << number;
    }
    EXPECT_EQ(ImageText::getTextData(54).rare, ImageText::NIJI);
    EXPECT_EQ(ImageText::getTextData(1).rare, ImageText::NORMAL);
    EXPECT_EQ(ImageText::getTextData(103).rare, ImageText::KIN);
}
