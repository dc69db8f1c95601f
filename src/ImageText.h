#pragma once

#include <optional>
#include <string>

// The card catalogue: 103 cards in four rarities, read from assets/data/cards.json on first use.
class ImageText {
public:
    static constexpr int NORMAL = 1;
    static constexpr int GIN = 2;
    static constexpr int KIN = 3;
    static constexpr int NIJI = 4;

    struct TextData {
        std::string title;
        std::string mes;
        // Absent for a number that is no card; callers test for it.
        std::optional<int> rare;
    };

    // A new record on every call; for a number outside 1 to Config::NETA_NUM, empty texts and no
    // rarity. Throws wq::ContentError when the card file is unreadable or malformed.
    static TextData getTextData(int number);
};
