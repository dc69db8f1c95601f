// The rules over the save record: coins, cards and draw odds, help items, the daily shop,
// the people who show up on the walk, and the choice of the launch story.
//
// Draw odds are checked with Pearson's chi-square over a large seeded sample, against the
// probabilities the tables give.

#include <array>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "../../support/ChiSquare.h"
#include "Config.h"
#include "IntroTextData.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Random.h"
#include "veskapplib/scrollpage/BasePage.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/data/EventFlagManager.h"
#include "wq/data/ItemData.h"
#include "wq/data/PersonData.h"
#include "wq/game/DataManager.h"
#include "wq/save/SaveDataManager.h"

using testsupport::chiSquare;
using testsupport::chiSquareLimit;
using wq::DataManager;
using wq::EventFlagManager;

namespace {

constexpr int kMaxCoin = std::numeric_limits<int32_t>::max();
// 86,400,000 in all, which still fits a 32-bit int.
constexpr int kDayMs = 24 * 60 * 60 * 1000;

// The tests change state through `record` and read it back through DataManager's static functions,
// so both must work on the same save data. Each test gets its own fixture object, and with it a
// new application and record.
class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Log::toSink([](const std::string&) {});
        // A fixed seed makes every run draw the same sequence, so a chi-square test that passes
        // keeps passing until the code or its tables change.
        rt::Random::seed(20240601);
    }
    void TearDown() override { rt::Log::toSink(nullptr); }

    void ownItems(std::initializer_list<int> ids) {
        for (int id : ids) DataManager::getHelpItem(id);
    }
    // Only adds items: an id in `missing` that the test already owns stays owned.
    void ownAllItemsBut(std::set<int> missing) {
        for (int id = 1; id <= wq::ItemData::MAX; ++id)
            if (!missing.contains(id)) DataManager::getHelpItem(id);
    }
    // Calls `draw` n times and counts each result. A value that never came out has no key, so a
    // lookup with at() throws for it.
    template <class Draw>
    static std::map<int, long> sample(long n, Draw draw) {
        std::map<int, long> seen;
        for (long i = 0; i < n; ++i) ++seen[draw()];
        return seen;
    }

    // Declared before `record`, so the application exists when the record is built and is
    // destroyed after it.
    testsupport::AppFixture app;
    wq::SaveDataManager record{Config::SAVE_FILE_VERSION};
};

// Counts the "update_coin" events and the balance each one saw.
class CoinListener {
public:
    // The members are initialised before this body runs, so the listener is complete when it is
    // registered. The destructor removes it again; otherwise the event manager would go on calling
    // a lambda whose `this` is gone.
    CoinListener() { vesk::EventManager::instance().addEventListener(DataManager::UPDATE_COIN, listener_); }
    ~CoinListener() { vesk::EventManager::instance().removeEventListener(DataManager::UPDATE_COIN, listener_); }
    std::vector<int> seen;

private:
    // Reads the balance at the moment of delivery. An event sent before the record was updated
    // would therefore leave the old balance in `seen`.
    rt::Listener listener_{[this](rt::Event&) { seen.push_back(DataManager::currentCoin()); }};
};

}  // namespace

// ---- coins ----------------------------------------------------------------------------------

TEST_F(Rules, EveryChangeOfTheBalanceIsAnnouncedAtOnce) {
    CoinListener coins;
    EXPECT_EQ(DataManager::currentCoin(), Config::INIT_COIN);
    DataManager::minusCoin(Config::MINUS_COIN);
    // 700 is INIT_COIN less MINUS_COIN, so a change to either constant that alters the difference
    // shows up here.
    EXPECT_EQ(coins.seen, std::vector<int>{700}) << "delivered before minusCoin returns, with the new balance";
    DataManager::plusCoin(1500);
    EXPECT_EQ(coins.seen, (std::vector<int>{700, 2200}));
    EXPECT_EQ(vesk::EventManager::instance().queuedCount(), 0u) << "nothing waits for the frame";
}

// minusCoin neither clamps nor throws: 100 - 300 is stored and announced as -200. Code that spends
// coins has to compare the price with the balance first.
TEST_F(Rules, SpendingBelowZeroIsTheCallersCheck) {
    CoinListener coins;
    record.setCoin(100);
    DataManager::minusCoin(300);
    EXPECT_EQ(DataManager::currentCoin(), -200);
    EXPECT_EQ(coins.seen, std::vector<int>{-200});
}

// The sum must be checked before it is stored in 32 bits. 2^30 + 2^30 is 2^31, one more than
// kMaxCoin, and plain int addition would overflow there.
TEST_F(Rules, PlusCoinStopsAtTheLargest32BitBalance) {
    struct Case {
        int balance, amount, expected;
        const char* why;
    };
    const Case cases[] = {
        {kMaxCoin - 10, 5, kMaxCoin - 5, "below the top: plain addition"},
        {kMaxCoin - 10, 10, kMaxCoin, "exactly to the top"},
        {kMaxCoin - 10, 11, kMaxCoin, "one past the top stops there"},
        {1 << 30, 1 << 30, kMaxCoin, "person 28 doubling 2^30"},
        {kMaxCoin, kMaxCoin, kMaxCoin, "doubling the top"},
        {-200, 300, 100, "a negative balance recovers"},
    };
    for (const auto& c : cases) {
        record.setCoin(c.balance);
        // Created after setCoin and anew for each case, so `seen` holds just what this plusCoin
        // announced.
        CoinListener coins;
        DataManager::plusCoin(c.amount);
        EXPECT_EQ(DataManager::currentCoin(), c.expected) << c.why;
        EXPECT_EQ(coins.seen, std::vector<int>{c.expected}) << "still announced: " << c.why;
    }
}

// Helping person 28 pays the whole balance: doubling again and again never turns negative.
TEST_F(Rules, DoublingTheBalanceRepeatedlyEndsAtTheTop) {
    // Forty rounds are more than enough: even a balance of 1 would reach 2^31 after 31 doublings.
    // The remaining rounds check that the top stays put when it is doubled.
    for (int i = 0; i < 40; ++i) {
        DataManager::plusCoin(DataManager::currentCoin());
        ASSERT_GT(DataManager::currentCoin(), 0) << "after " << i + 1 << " doublings";
    }
    EXPECT_EQ(DataManager::currentCoin(), kMaxCoin);
}

// ---- cards ----------------------------------------------------------------------------------

TEST_F(Rules, ProgressMeasuresFollowTheOwnedCount) {
    // The percentage is rounded down, so 100 is reached only with the full set: 1 of 103 is 0.97 %
    // and gives 0, and 102 of 103 is 99.03 % and gives 99.
    struct Case {
        int owned;
        const char* rate;
        int percent;
        bool complete;
    };
    const Case cases[] = {
        {0, "0/103", 0, false},   {1, "1/103", 0, false},     {52, "52/103", 50, false},
        {102, "102/103", 99, false}, {103, "103/103", 100, true},
    };
    for (const auto& c : cases) {
        // Cards add up across cases, so each case starts again from an empty collection.
        DataManager::clear();
        for (int n = 1; n <= c.owned; ++n) DataManager::getNeta(n);
        EXPECT_EQ(DataManager::getNetaNum(), c.owned);
        EXPECT_EQ(DataManager::getRateText(), c.rate);
        EXPECT_EQ(DataManager::getCompleteRate(), c.percent) << c.owned;
        EXPECT_EQ(DataManager::checkComplete(), c.complete) << c.owned;
    }
    EXPECT_EQ(DataManager::getNetaTotal(), 103);
}

// Card numbers run from 1 to 103. Just outside that range, asking about a card answers false,
// while giving one throws.
TEST_F(Rules, OwningACardMarksOnlyThatCard) {
    EXPECT_FALSE(DataManager::checkNetaFlag(54)) << "an empty slot";
    DataManager::getNeta(54);
    DataManager::getNeta(54);
    EXPECT_TRUE(DataManager::checkNetaFlag(54));
    EXPECT_FALSE(DataManager::checkNetaFlag(53));
    EXPECT_EQ(DataManager::getNetaNum(), 1) << "a duplicate counts once";
    EXPECT_FALSE(DataManager::checkNetaFlag(0));
    EXPECT_FALSE(DataManager::checkNetaFlag(104));
    EXPECT_THROW(DataManager::getNeta(0), std::invalid_argument);
    EXPECT_THROW(DataManager::getNeta(104), std::invalid_argument);
}

// Cards, items and coins are each moved off their starting values first, so a clear that skipped
// one of them would be noticed. The help count is set too, because it has to survive.
TEST_F(Rules, ClearEmptiesTheCollectionsAndRestoresTheStartingCoins) {
    DataManager::getNeta(1);
    DataManager::getNeta(103);
    DataManager::getHelpItem(5);
    DataManager::helpCount(2);
    record.setCoin(12);
    DataManager::clear();
    EXPECT_EQ(DataManager::getNetaNum(), 0);
    EXPECT_TRUE(DataManager::getHelpItemArray().empty());
    EXPECT_EQ(DataManager::currentCoin(), Config::INIT_COIN);
    EXPECT_EQ(DataManager::getHelpCount(2), 1) << "the people library is not part of it";
}

// The numbers of each rarity, as the card catalogue publishes them.
const std::map<int, std::set<int>> kCardsOfRarity = {
    {1, {1,  3,  4,  6,  12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30,  33,  34,  35, 37, 41, 42, 43, 44, 45, 46,
         47, 49, 50, 55, 56, 58, 59, 61, 62, 63, 72, 73, 75, 76, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 97, 100, 101, 102}},
    {2, {5, 26, 36, 40, 48, 51, 52, 53, 57, 60, 64, 78, 79, 80, 81, 82, 83, 84, 85, 96, 98, 99}},
    {3, {2, 7, 8, 9, 10, 11, 13, 14, 31, 32, 38, 39, 71, 74, 77, 103}},
    {4, {27, 54, 65, 66, 67, 68, 69, 70}},
};

TEST_F(Rules, ACardOfARarityComesFromExactlyThatRaritysNumbers) {
    for (const auto& [rarity, numbers] : kCardsOfRarity) {
        std::set<int> drawn;
        // Forty draws per card make a missing number practically impossible: with equal chances,
        // one given card stays undrawn with a probability of about e^-40. Comparing whole sets
        // also catches a number that belongs to another rarity.
        for (size_t i = 0; i < 40 * numbers.size(); ++i) drawn.insert(DataManager::getNetaNumFromRare(rarity));
        EXPECT_EQ(drawn, numbers) << "rarity " << rarity;
    }
    EXPECT_THROW(DataManager::getNetaNumFromRare(0), std::invalid_argument);
    EXPECT_THROW(DataManager::getNetaNumFromRare(5), std::invalid_argument);
}

TEST_F(Rules, CapsuleRaritiesComeOutBy100To20To10To2) {
    // A multiple of the weight total 132, so the expected counts are whole: 100000, 20000, 10000
    // and 2000. The limit takes the degrees of freedom, one less than the four rarities.
    const long n = 132000;
    const auto seen = sample(n, [] { return DataManager::getBallType(); });
    const std::map<int, double> p = {{1, 100 / 132.0}, {2, 20 / 132.0}, {3, 10 / 132.0}, {4, 2 / 132.0}};
    EXPECT_LT(chiSquare(seen, p, n), chiSquareLimit(3));
}

// A card's chance per card pull is its rarity's share over the rarity's card count: about
// 1.329 % for a normal card, 0.689 % silver, 0.473 % gold, 0.189 % rainbow.
TEST_F(Rules, EachCardComesOutWithItsRaritysShareOverItsCount) {
    // Builds the expected chance of each card from the rarity weights, whose list starts at index
    // 0 for rarity 1. Card 1 is one of 57 normal cards, so 100 / 132 / 57 = 0.01329; card 27 is
    // one of 8 rainbow cards, so 2 / 132 / 8 = 0.00189.
    std::map<int, double> p;
    for (const auto& [rarity, numbers] : kCardsOfRarity)
        for (int number : numbers)
            p[number] = Config::RARE_RATIO[rarity - 1] / 132.0 / static_cast<double>(numbers.size());
    EXPECT_NEAR(p[1], 0.01329, 0.00001);
    EXPECT_NEAR(p[27], 0.00189, 0.00001);
    // Large enough that even a rainbow card is expected about 189 times; the chi-square
    // approximation is poor when expected counts are small.
    const long n = 100000;
    const auto seen = sample(n, [] { return DataManager::getNetaNumFromRare(DataManager::getBallType()); });
    EXPECT_LT(chiSquare(seen, p, n), chiSquareLimit(102));
}

// ---- help items -----------------------------------------------------------------------------

TEST_F(Rules, OwnedItemsAreListedCountedAndCompleted) {
    // -1 is what the shop draw returns when nothing is left, and asking for it must simply answer
    // false.
    EXPECT_FALSE(DataManager::checkHaveItemID(-1));
    EXPECT_FALSE(DataManager::checkHaveItemID(3));
    ownItems({9, 3, 18});
    EXPECT_TRUE(DataManager::checkHaveItemID(3));
    // The list comes back in id order, not in the order the items were gained.
    EXPECT_EQ(DataManager::getHelpItemArray(), (std::vector<int>{3, 9, 18}));
    EXPECT_EQ(DataManager::getItemNum(9), 1);
    EXPECT_EQ(DataManager::getItemNum(10), 0);
    EXPECT_EQ(DataManager::getHelpItemTotal(), 3);
    EXPECT_EQ(DataManager::getNotHaveHelpItemArray().size(), 15u);
    EXPECT_FALSE(DataManager::isHelpItemComplete());
    // Gives items 3, 9 and 18 a second time. The total still ends at 18, so a repeated item is not
    // counted again.
    ownAllItemsBut({});
    EXPECT_TRUE(DataManager::getNotHaveHelpItemArray().empty());
    EXPECT_EQ(DataManager::getHelpItemTotal(), 18);
    EXPECT_TRUE(DataManager::isHelpItemComplete());
}

// Items 3 and 7 are owned beforehand and must keep their full share. The rates add up to 410, so
// 41000 draws expect 100 hits per point of rate.
TEST_F(Rules, ACapsuleItemIsDrawnByRateOwnedOrNot) {
    ownItems({3, 7});
    std::map<int, double> p;
    for (int id = 1; id <= wq::ItemData::MAX; ++id) p[id] = wq::ItemData::getItemData(id)->rate / 410.0;
    const long n = 41000;
    EXPECT_LT(chiSquare(sample(n, [] { return DataManager::getGachaHelpItemID(); }), p, n), chiSquareLimit(17));
}

TEST_F(Rules, TheShopChoosesByShopRateAmongAllItemsOfANewGame) {
    std::map<int, double> p;
    for (int id = 1; id <= wq::ItemData::MAX; ++id) p[id] = wq::ItemData::getItemData(id)->shopRate / 549.0;
    // Five items hold 500 of the 549 points, and the other thirteen share 49. Drawing does not
    // hand over the item, so the pool stays the same through the whole sample.
    EXPECT_DOUBLE_EQ(p[1] + p[2] + p[3] + p[4] + p[6], 500 / 549.0);
    const long n = 54900;
    EXPECT_LT(chiSquare(sample(n, [] { return DataManager::getShopHelpItemID(); }), p, n), chiSquareLimit(17));
}

TEST_F(Rules, TheShopNeverOffersAnOwnedItem) {
    ownAllItemsBut({3, 7});
    const long n = 11000;
    const auto seen = sample(n, [] { return DataManager::getShopHelpItemID(); });
    EXPECT_EQ(seen.size(), 2u) << "only items 3 and 7";
    // Item 7 weighs 10 of 110: 1000 expected, binomial spread about 30.
    EXPECT_NEAR(seen.at(7), 1000, 140);
    // The two counts make up the whole sample, so no draw returned -1 or an owned item.
    EXPECT_EQ(seen.at(3) + seen.at(7), n);
    ownItems({3, 7});
    EXPECT_EQ(DataManager::getShopHelpItemID(), -1) << "every item owned";
}

TEST_F(Rules, TheShopsThreeOffersAreDifferentItemsNotOwned) {
    for (int i = 0; i < 200; ++i) {
        const auto offers = DataManager::getHelpItemOnShopArray();
        ASSERT_EQ(offers.size(), 3u);
        // A set drops repeats, so a size of 3 means three different items.
        EXPECT_EQ(std::set<int>(offers.begin(), offers.end()).size(), 3u);
    }
    // With fewer than three items left the list gets shorter instead of being padded or repeating
    // an item, and it is empty once everything is owned.
    ownAllItemsBut({4, 11});
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 200; ++i) orders.insert(DataManager::getHelpItemOnShopArray());
    EXPECT_EQ(orders, (std::set<std::vector<int>>{{4, 11}, {11, 4}})) << "exactly the two, in either order";
    ownItems({4, 11});
    EXPECT_TRUE(DataManager::getHelpItemOnShopArray().empty());
}

// ---- the daily shop -------------------------------------------------------------------------

namespace {

// The gacha scene's table as the shop rule sees it: the pages, and the items pages were made for.
struct Table {
    std::vector<std::shared_ptr<vesk::BasePage>> pages;
    std::vector<int> madeFor;
    bool changed = false;
    // Stands for one launch of the scene. The factory notes which item a page was requested for
    // and returns a plain page. `madeFor` and `pages` keep growing over repeated builds, so the
    // tests use a new Table for each launch.
    void build() {
        changed = DataManager::setTableItemPage(pages, [this](int itemID) {
            madeFor.push_back(itemID);
            return std::make_shared<vesk::BasePage>("item");
        });
    }
};

}  // namespace

// Days are read in UTC here, so a day is exactly 24 hours of the manual clock.
class DailyShop : public Rules {
protected:
    void SetUp() override {
        Rules::SetUp();
        const char* tz = std::getenv("TZ");
        // Copied into a string because setenv may invalidate the pointer getenv returned. The
        // optional keeps an unset TZ apart from one set to an empty text, so TearDown can restore
        // either.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // The time zone belongs to the whole process, so it must be put back for the tests that
    // follow; tzset makes the C library read the restored value.
    void TearDown() override {
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        Rules::TearDown();
    }
    void nextDay() { app.platform.manualClock().advance(kDayMs); }

private:
    std::optional<std::string> savedTz_;
};

TEST_F(DailyShop, TodayIsTheDayOfTheMonthOfTheRuntimeClock) {
    // gmtime_r ignores TZ, which makes it an independent check on the day the game computes.
    const auto seconds = static_cast<std::time_t>(app.runtime.clock().epochMs() / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    EXPECT_EQ(DataManager::currentDayOfMonth(), utc.tm_mday);
    const int today = DataManager::currentDayOfMonth();
    nextDay();
    const int tomorrow = DataManager::currentDayOfMonth();
    // The day after the last of a month is the 1st, so today + 1 alone would fail for some start
    // dates.
    EXPECT_TRUE(tomorrow == today + 1 || tomorrow == 1) << today << " then " << tomorrow;
}

TEST_F(DailyShop, ANewGameChoosesAnItemStoresTodayAndAddsItsPage) {
    Table table;
    table.build();
    EXPECT_TRUE(table.changed) << "the announcement is due";
    EXPECT_EQ(record.date(), DataManager::currentDayOfMonth());
    // The range check rules out -1, the value stored when there is nothing to offer.
    ASSERT_GE(record.goodsId(), 1);
    ASSERT_LE(record.goodsId(), 18);
    EXPECT_EQ(table.madeFor, std::vector<int>{record.goodsId()});
    EXPECT_EQ(table.pages.size(), 1u);
}

// Bought today, the item stays on offer (as sold out) until the next change.
TEST_F(DailyShop, TheSameDayKeepsTheItemEvenWhenItWasBought) {
    // Writing day and item by hand gives the record the state of an earlier launch today, so build
    // must take the path that keeps the item.
    record.setDate(DataManager::currentDayOfMonth());
    record.setGoodsId(7);
    DataManager::getHelpItem(7);
    Table table;
    table.build();
    EXPECT_FALSE(table.changed);
    EXPECT_EQ(record.goodsId(), 7);
    EXPECT_EQ(table.madeFor, std::vector<int>{7});
}

TEST_F(DailyShop, AnotherDayChoosesAgainAmongTheItemsNotOwned) {
    Table first;
    first.build();
    // Done between the two launches: the second choice has to look at what is owned by then, not
    // at what was owned the day before.
    ownAllItemsBut({3, 7});
    nextDay();
    Table second;
    second.build();
    EXPECT_TRUE(second.changed);
    EXPECT_EQ(record.date(), DataManager::currentDayOfMonth());
    EXPECT_TRUE(record.goodsId() == 3 || record.goodsId() == 7) << record.goodsId();
    EXPECT_EQ(second.madeFor, std::vector<int>{record.goodsId()});
}

// Only the day of the month is compared: a launch on the same day of a later month is the
// same day.
TEST_F(DailyShop, TheSameDayOfALaterMonthKeepsTheOldItem) {
    Table first;
    first.build();
    const int item = record.goodsId();
    const int day = DataManager::currentDayOfMonth();
    int days = 0;
    // The condition already holds before the first step, so the clock must advance before it is
    // tested. The loop ends after 28 days at the earliest, and later when the next month lacks
    // that day: from 31 January it runs to 31 March.
    do {
        nextDay();
        ++days;
    } while (DataManager::currentDayOfMonth() != day);
    ASSERT_GE(days, 28);
    Table later;
    later.build();
    EXPECT_FALSE(later.changed);
    EXPECT_EQ(record.goodsId(), item);
}

TEST_F(DailyShop, WithEveryItemOwnedTheNextDayHasNoShopPage) {
    record.setDate(DataManager::currentDayOfMonth());
    record.setGoodsId(5);
    ownAllItemsBut({});
    nextDay();
    Table table;
    table.build();
    EXPECT_FALSE(table.changed) << "nothing to announce";
    // The record does change, to -1 and the new day, although build reports false: the result says
    // whether there is an item to announce.
    EXPECT_EQ(record.goodsId(), -1);
    EXPECT_EQ(record.date(), DataManager::currentDayOfMonth());
    EXPECT_TRUE(table.pages.empty());
    EXPECT_TRUE(table.madeFor.empty());
}

// ---- people ---------------------------------------------------------------------------------

TEST_F(Rules, WithEveryItemOwnedPeopleAppearByTheirTableWeights) {
    ownAllItemsBut({});
    std::map<int, double> p;
    int sum = 0;
    for (int id = 1; id <= wq::PersonData::MAX; ++id) {
        const wq::PersonData person(id);
        // A person has one rate per type, and the current type picks the one that counts.
        p[id] = person.rate.at(person.type);
        sum += person.rate.at(person.type);
    }
    EXPECT_EQ(sum, 720);
    // A second pass, because the weights can be divided only once their total is known.
    for (auto& [id, weight] : p) weight /= sum;
    const long n = 72000;
    EXPECT_LT(chiSquare(sample(n, [] { return DataManager::getAppearPersonID(); }), p, n), chiSquareLimit(29));
}

// With no item owned, each person but person 1 counts only when its own one-in-100 draw comes
// out 0. The chances follow from that model: summing over every set of persons that passed,
// P(j) = E[w_j X_j / (100 + sum of w_i X_i)] with X_i passing with probability 1/100.
TEST_F(Rules, WithNoItemOwnedOnlyPersonsPassingTheirOwnDrawCompeteWithPersonOne) {
    // Indexed by person id, so slot 0 stays unused.
    std::vector<int> weight(wq::PersonData::MAX + 1, 0);
    for (int id = 1; id <= wq::PersonData::MAX; ++id) {
        const wq::PersonData person(id);
        weight[id] = person.rate.at(person.type);
    }
    // Distribution of the summed weight of the passing persons other than `left` (and 1).
    auto sums = [&](int left) {
        // dist[s] is the probability that the passing persons weigh s together. It starts with a
        // certain 0, and each person then splits every entry: 0.99 stays at s and 0.01 moves up by
        // the weight. After one person of weight 5, dist[0] is 0.99 and dist[5] is 0.01. Entries
        // are added up because different groups can reach the same sum.
        std::vector<double> dist(1, 1.0);
        for (int id = 2; id <= wq::PersonData::MAX; ++id) {
            if (id == left) continue;
            std::vector<double> next(dist.size() + weight[id], 0.0);
            for (size_t s = 0; s < dist.size(); ++s) {
                next[s] += dist[s] * 0.99;
                next[s + weight[id]] += dist[s] * 0.01;
            }
            dist = std::move(next);
        }
        return dist;
    };
    std::map<int, double> p;
    // Ids start at 2 in the loop above, so 0 leaves nobody out.
    const auto all = sums(0);
    for (size_t s = 0; s < all.size(); ++s) p[1] += all[s] * 100.0 / (100.0 + s);
    for (int id = 2; id <= wq::PersonData::MAX; ++id) {
        const auto others = sums(id);
        // The person must pass its own draw (0.01) and then win against person 1's 100 points and
        // the others' s. With a weight of 50 and nobody else passing, that win has a chance of 50
        // / 150.
        for (size_t s = 0; s < others.size(); ++s) p[id] += 0.01 * others[s] * weight[id] / (100.0 + weight[id] + s);
    }
    // Checks the model itself before it is used: all 29 others fail together with probability
    // 0.99^29, about 0.75, and person 1 also wins most of the remaining draws.
    EXPECT_GT(p[1], 0.9);
    const long n = 100000;
    EXPECT_LT(chiSquare(sample(n, [] { return DataManager::getAppearPersonID(); }), p, n), chiSquareLimit(29));
}

TEST_F(Rules, HelpsAreCountedPerPerson) {
    DataManager::helpCount(wq::PersonData::SABER);
    DataManager::helpCount(wq::PersonData::SABER);
    DataManager::helpCount(wq::PersonData::HOTOKE);
    EXPECT_EQ(DataManager::getHelpCount(wq::PersonData::SABER), 2);
    EXPECT_EQ(DataManager::getHelpCount(wq::PersonData::HOTOKE), 1);
    EXPECT_EQ(DataManager::getHelpCount(wq::PersonData::AGO), 0);
    // Reading the count of an unknown person gives 0, while counting a help for an id outside 1 to
    // 30 throws.
    EXPECT_EQ(DataManager::getHelpCount(99), 0);
    EXPECT_THROW(DataManager::helpCount(0), std::invalid_argument);
    EXPECT_THROW(DataManager::helpCount(31), std::invalid_argument);
}

// Two items yield three persons, so an item can help more than one. The order of the list is
// checked as well.
TEST_F(Rules, HelpedPersonsFollowTheOwnedItemsOwnLists) {
    EXPECT_TRUE(DataManager::getHelpPersonIDArray().empty());
    ownItems({8, 2});
    EXPECT_EQ(DataManager::getHelpPersonIDArray(),
              (std::vector<int>{wq::PersonData::NIMOTU, wq::PersonData::AKUMA, wq::PersonData::SELFI}));
}

// ---- stories --------------------------------------------------------------------------------

TEST_F(Rules, TheOpeningStoryPlaysUntilItHasEnded) {
    // While the flag is unset the part is fixed at 0, with no draw involved; once it is set, 17
    // scripts share the draws equally, about 1000 each.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(DataManager::getScenarioPartNum(), 0);
    EventFlagManager::setFlag(EventFlagManager::INTRO, true);
    std::map<int, double> p;
    for (int script : IntroTextData::NORMAL_NUM) p[script] = 1 / 17.0;
    const long n = 17000;
    EXPECT_LT(chiSquare(sample(n, [] { return DataManager::getScenarioPartNum(); }), p, n), chiSquareLimit(16));
}
