/*
 * Holds the game's rules for coins, cards, help items, people and the daily shop, while the state
 * itself lives in the save record reached through record(). Spending and earning coins both pass
 * through setCoinAndAnnounce, which tells the listeners. The weighted draws share one convention:
 * a list is filled in id order from 1, so the drawn index plus 1 is the id.
 */
#include "wq/game/DataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "Config.h"
#include "ImageText.h"
#include "IntroTextData.h"
#include "runtime/Runtime.h"
#include "runtime/display/Event.h"
#include "runtime/store/Value.h"
#include "runtime/time/Clock.h"
#include "veskapplib/scrollpage/BasePage.h"
#include "vesktoolbox/events/EventManager.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/data/EventFlagManager.h"
#include "wq/data/ItemData.h"
#include "wq/data/PersonData.h"
#include "wq/save/SaveDataManager.h"

namespace wq {

namespace {

// Dereferences the instance directly, so the save manager must exist before any call that reaches
// the record.
SaveDataManager& record() { return *SaveDataManager::instance(); }

// The balance is stored before the event goes out, because listeners such as UILayer read it back
// through currentCoin.
void setCoinAndAnnounce(int coin) {
    record().setCoin(coin);
    rt::Event e(DataManager::UPDATE_COIN);
    vesk::EventManager::instance().dispatchEvent(e);
}

}  // namespace

// ---- coins ----------------------------------------------------------------------------------

int DataManager::currentCoin() { return record().coin(); }

// Wraps like the 32-bit balance it is; the callers have checked the price already.
void DataManager::minusCoin(int amount) {
    setCoinAndAnnounce(static_cast<int32_t>(static_cast<int64_t>(currentCoin()) - amount));
}

void DataManager::plusCoin(int amount) {
    // Adding in 64 bits keeps the sum exact until it is clamped: 2147483600 plus 100 is stored as
    // 2147483647 instead of wrapping to a negative balance.
    const int64_t sum = static_cast<int64_t>(currentCoin()) + amount;
    setCoinAndAnnounce(static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max())));
}

// ---- cards ----------------------------------------------------------------------------------

void DataManager::getNeta(int number) {
    if (number < 1 || number > Config::NETA_NUM)
        throw std::invalid_argument("getNeta: " + std::to_string(number) + " is no card number (1 to " +
                                    std::to_string(Config::NETA_NUM) + ")");
    // Getting a card again leaves its flag set, so duplicates don't raise the owned count.
    record().setGachaArray(number, true);
}

bool DataManager::checkNetaFlag(int number) { return record().gachaArray(number); }

int DataManager::getNetaNum() {
    int owned = 0;
    for (int n = 1; n <= Config::NETA_NUM; ++n) owned += checkNetaFlag(n) ? 1 : 0;
    return owned;
}

int DataManager::getNetaTotal() { return Config::NETA_NUM; }

std::string DataManager::getRateText() { return std::to_string(getNetaNum()) + "/" + std::to_string(getNetaTotal()); }

// Integer division rounds down, so 100 appears only when the set is complete: 199 cards of 200
// would give 99.
int DataManager::getCompleteRate() { return getNetaNum() * 100 / getNetaTotal(); }

bool DataManager::checkComplete() { return getNetaNum() >= getNetaTotal(); }

// The draw yields an index from 0 while rarities start at 1, hence the added 1.
int DataManager::getBallType() { return vesk::randomFromRatio(Config::RARE_RATIO) + 1; }

// Every card of the rarity has the same chance, owned ones included, so a pull can repeat a card.
// A rarity with no cards throws instead of drawing from an empty list.
int DataManager::getNetaNumFromRare(int rarity) {
    std::vector<int> numbers;
    for (int n = 1; n <= Config::NETA_NUM; ++n)
        if (ImageText::getTextData(n).rare == rarity) numbers.push_back(n);
    if (numbers.empty())
        throw std::invalid_argument("getNetaNumFromRare: no card has rarity " + std::to_string(rarity));
    return numbers[vesk::random(static_cast<int>(numbers.size()))];
}

// The coins are written straight to the record, so no UPDATE_COIN is sent and a visible counter
// needs its own refresh. The shop's date and goods and the help counts are not touched here.
void DataManager::clear() {
    record().clearGachaArray();
    record().setCoin(Config::INIT_COIN);
    record().clearHelpItem();
}

// ---- help items -----------------------------------------------------------------------------

bool DataManager::checkHaveItemID(int id) { return record().helpItem(id); }

void DataManager::getHelpItem(int id) { record().setHelpItem(id, true); }

std::vector<int> DataManager::getHelpItemArray() { return record().helpItemIds(); }

std::vector<int> DataManager::getNotHaveHelpItemArray() {
    std::vector<int> missing;
    for (int id = 1; id <= ItemData::MAX; ++id)
        if (!checkHaveItemID(id)) missing.push_back(id);
    return missing;
}

int DataManager::getItemNum(int id) { return checkHaveItemID(id) ? 1 : 0; }

int DataManager::getHelpItemTotal() { return ItemData::MAX - static_cast<int>(getNotHaveHelpItemArray().size()); }

bool DataManager::isHelpItemComplete() { return getNotHaveHelpItemArray().empty(); }

// Owned items keep their weight, so the result may be one the player already has;
// Title::revealItem checks for that. Each id from 1 to ItemData::MAX must have item data, as the
// result is dereferenced unchecked.
int DataManager::getGachaHelpItemID() {
    std::vector<int> weights;
    for (int id = 1; id <= ItemData::MAX; ++id) weights.push_back(ItemData::getItemData(id)->rate);
    return vesk::randomFromRatio(weights) + 1;
}

int DataManager::getShopHelpItemID() {
    // With everything owned, all the weights below would be 0 and leave nothing to draw, so -1
    // reports that case first.
    if (isHelpItemComplete()) return -1;
    std::vector<int> weights;
    // An owned item gets weight 0 instead of being skipped, which keeps index and id in step:
    // weights 0, 5, 0 select index 1, which is id 2.
    for (int id = 1; id <= ItemData::MAX; ++id)
        weights.push_back(checkHaveItemID(id) ? 0 : ItemData::getItemData(id)->shopRate);
    return vesk::randomFromRatio(weights) + 1;
}

// Picks up to three different missing items. Each pick is erased from the candidates so it can't
// come twice, and the result is shorter, or empty, when fewer than three are missing.
std::vector<int> DataManager::getHelpItemOnShopArray() {
    std::vector<int> left = getNotHaveHelpItemArray();
    std::vector<int> chosen;
    while (chosen.size() < 3 && !left.empty()) {
        const int i = vesk::random(static_cast<int>(left.size()));
        chosen.push_back(left[i]);
        left.erase(left.begin() + i);
    }
    return chosen;
}

// ---- people ---------------------------------------------------------------------------------

int DataManager::getAppearPersonID() {
    std::vector<int> weights;
    for (int id = 1; id <= PersonData::MAX; ++id) {
        const PersonData person(id);
        int weight = person.rate.at(person.type);
        // Someone tied to an item the player lacks keeps their weight in only one draw of 100. The
        // random call comes last, so it is made only for such people. An itemID of -1 means no
        // item is needed.
        if (person.itemID != -1 && !checkHaveItemID(person.itemID) && vesk::random(100) != 0) weight = 0;
        weights.push_back(weight);
    }
    return vesk::randomFromRatio(weights) + 1;
}

void DataManager::helpCount(int id) {
    if (id < 1 || id > PersonData::MAX)
        throw std::invalid_argument("helpCount: " + std::to_string(id) + " is no person id (1 to " +
                                    std::to_string(PersonData::MAX) + ")");
    // The list is copied, changed and written back whole. It is indexed by the id itself, not by
    // id minus 1 as in the weighted draws.
    std::vector<int> counts = record().helpCount();
    ++counts[id];
    record().setHelpCount(counts);
}

int DataManager::getHelpCount(int id) {
    const std::vector<int> counts = record().helpCount();
    // An id outside the stored list counts as never helped.
    return id >= 0 && id < static_cast<int>(counts.size()) ? counts[id] : 0;
}

// Ids without item data are skipped. A person listed by two owned items appears twice, since
// nothing removes duplicates.
std::vector<int> DataManager::getHelpPersonIDArray() {
    std::vector<int> persons;
    for (int id : getHelpItemArray())
        if (const auto item = ItemData::getItemData(id))
            persons.insert(persons.end(), item->personID.begin(), item->personID.end());
    return persons;
}

// ---- the daily shop -------------------------------------------------------------------------

int DataManager::currentDayOfMonth() {
    // The runtime clock counts milliseconds, and the day is taken in the device's local time zone.
    const auto seconds = static_cast<std::time_t>(std::floor(rt::Runtime::current().clock().epochMs() / 1000));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_mday;
}

bool DataManager::setTableItemPage(std::vector<std::shared_ptr<vesk::BasePage>>& pages,
                                   const ItemPageFactory& makeItemPage) {
    bool changed = false;
    const int today = currentDayOfMonth();
    // The goods are redrawn only when the stored day differs from today, so repeated calls on one
    // day keep the same item. Storing the day first means a draw that finds nothing isn't repeated
    // that day either.
    if (record().date() != today) {
        record().setDate(today);
        changed = goodsChange();
    }
    // The page is added whether or not the goods changed; a stored -1 adds none.
    if (record().goodsId() > 0) pages.push_back(makeItemPage(record().goodsId()));
    return changed;
}

// Stores even the -1 of a sold-out shop, which replaces the previous item, and then reports false.
bool DataManager::goodsChange() {
    record().setGoodsId(getShopHelpItemID());
    return record().goodsId() > 0;
}

// ---- stories --------------------------------------------------------------------------------

int DataManager::getScenarioPartNum() {
    // Gives 0 until the INTRO flag is set, and from then on a random entry of NORMAL_NUM.
    if (!EventFlagManager::getFlag(EventFlagManager::INTRO)) return 0;
    return IntroTextData::NORMAL_NUM[vesk::random(static_cast<int>(IntroTextData::NORMAL_NUM.size()))];
}

}  // namespace wq
