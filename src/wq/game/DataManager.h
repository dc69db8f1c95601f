#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk {
class BasePage;
}

namespace wq {

// The game's rules over the save record (SaveDataManager::instance(), which must exist): coins,
// cards, help items, people, the daily shop and the choice of the launch story. Static only.
//
// Sections: coins · cards · help items · people · the daily shop · stories.
class DataManager {
public:
    // Sent at once on the event bus after every change of the balance; the counters read
    // currentCoin again.
    static constexpr const char* UPDATE_COIN = "update_coin";

    // ---- coins: no bounds checks; the callers that spend compare currentCoin with the price
    static int currentCoin();
    static void minusCoin(int amount);
    // Stops at the largest 32-bit balance instead of wrapping to a negative one (helping
    // person 28 pays the whole balance again).
    static void plusCoin(int amount);

    // ---- cards (numbered 1 to Config::NETA_NUM)
    // Marks the card owned. Throws std::invalid_argument for a number that is no card.
    static void getNeta(int number);
    static bool checkNetaFlag(int number);
    static int getNetaNum();
    static int getNetaTotal();
    // "owned/total", from "0/103" to "103/103".
    static std::string getRateText();
    // Percent owned, rounded down.
    static int getCompleteRate();
    static bool checkComplete();
    // A new capsule's rarity, 1 to 4, by Config::RARE_RATIO.
    static int getBallType();
    // A card of the rarity, uniformly among all its cards, owned or not. Throws
    // std::invalid_argument for a rarity that has no cards.
    static int getNetaNumFromRare(int rarity);
    // No cards, no items, the starting coins.
    static void clear();

    // ---- help items (ids 1 to ItemData::MAX)
    static bool checkHaveItemID(int id);
    static void getHelpItem(int id);
    // Every index of the record's item list that is set, ascending.
    static std::vector<int> getHelpItemArray();
    static std::vector<int> getNotHaveHelpItemArray();
    static int getItemNum(int id);
    static int getHelpItemTotal();
    static bool isHelpItemComplete();
    // The item a capsule holds, by `rate`, owned or not.
    static int getGachaHelpItemID();
    // The shop's choice by `shopRate` among the items not owned; -1 when every item is owned.
    static int getShopHelpItemID();
    // Up to three different items not owned, in random order.
    static std::vector<int> getHelpItemOnShopArray();

    // ---- people (ids 1 to PersonData::MAX)
    // Who shows up on the walk: by `rate`, where a person whose item is not owned counts only
    // after winning a one-in-100 draw of its own, made afresh on every call.
    static int getAppearPersonID();
    // Counts one help of the person. Throws std::invalid_argument for an id that is no person.
    static void helpCount(int id);
    static int getHelpCount(int id);
    // The persons of the owned items' own lists, by item id, then in list order.
    static std::vector<int> getHelpPersonIDArray();

    // ---- the daily shop
    // Makes the shop page for an item (the scroll table's ItemPage).
    using ItemPageFactory = std::function<std::shared_ptr<vesk::BasePage>(int itemID)>;
    // Today's day of the month (1 to 31), local time, from the running runtime's clock: the
    // manual clock in headless runs and tests.
    static int currentDayOfMonth();
    // The daily shop rule, run once per launch when the gacha scene's table is built: on a day
    // of the month other than the stored one, store today and choose a new item; then, while
    // the record has an item, append its page. Returns true when a new item was chosen: the
    // caller then sets the gacha scene's itemChangeFlag, so the shopkeeper announces it.
    static bool setTableItemPage(std::vector<std::shared_ptr<vesk::BasePage>>& pages,
                                 const ItemPageFactory& makeItemPage);

    // ---- stories
    // 0 (the opening story) until the flag INTRO is set; then one of IntroTextData::NORMAL_NUM.
    static int getScenarioPartNum();

private:
    // Stores the shop's new item; true when there is one.
    static bool goodsChange();
};

}  // namespace wq
