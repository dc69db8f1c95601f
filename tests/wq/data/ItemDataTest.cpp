/*
 * Checks the item records that the program gets from ItemData against a written-out table, using
 * the PersonData constants for the persons. Each row is fetched by id and compared field by field,
 * and the weights are summed on the way. A second test covers the ids on both sides of the valid
 * range.
 */
#include <vector>

#include <gtest/gtest.h>

#include "wq/data/ItemData.h"
#include "wq/data/PersonData.h"

using wq::ItemData;
using wq::PersonData;

// The optional is checked with a fatal assertion, because the lines after it dereference it. Texts
// only need to be present.
TEST(ItemData, RecordsFollowTheTableOfPricesWeightsAndPersons) {
    struct Row {
        int id, price, rate, shopRate;
        std::vector<int> personID;
    };
    const Row rows[] = {
        {1, 2500, 20, 100, {PersonData::SUMAHO}},
        {2, 1500, 40, 100, {PersonData::NIMOTU}},
        {3, 1000, 50, 100, {PersonData::HAGE}},
        {4, 2000, 20, 100, {PersonData::INU}},
        {5, 23000, 10, 1, {PersonData::HIGURASI}},
        {6, 3000, 20, 100, {PersonData::KURUMAISU}},
        {7, 10000, 50, 10, {PersonData::IENASI}},
        {8, 1996, 20, 10, {PersonData::AKUMA, PersonData::SELFI}},
        {9, 3000, 30, 10, {PersonData::MANHORU}},
        {10, 3000, 20, 10, {PersonData::BETYO}},
        {11, 30000, 10, 1, {PersonData::SATOSI}},
        {12, 8000, 10, 1, {PersonData::SELFI}},
        {13, 3000, 30, 1, {PersonData::MANHORU}},
        {14, 20000, 10, 1, {PersonData::EGUZO}},
        {15, 5000, 20, 1, {PersonData::AKUMA}},
        {16, 12606, 10, 1, {PersonData::NINJA}},
        {17, 10000, 20, 1, {PersonData::GAGOIL}},
        {18, 20000, 20, 1, {PersonData::SABER}},
    };
    // The sums are taken from the records, not the rows. A deliberate change of one weight must
    // therefore be made in its row and in the total: raising a rate from 20 to 30 turns 410 into
    // 420.
    int rateSum = 0, shopRateSum = 0;
    for (const auto& row : rows) {
        const auto item = ItemData::getItemData(row.id);
        ASSERT_TRUE(item.has_value()) << row.id;
        EXPECT_EQ(item->id, row.id);
        EXPECT_EQ(item->price, row.price) << row.id;
        EXPECT_EQ(item->rate, row.rate) << row.id;
        EXPECT_EQ(item->shopRate, row.shopRate) << row.id;
        EXPECT_EQ(item->personID, row.personID) << row.id;
        EXPECT_FALSE(item->consume) << row.id;
        EXPECT_FALSE(item->title.empty()) << row.id;
        EXPECT_FALSE(item->description.empty()) << row.id;
        rateSum += item->rate;
        shopRateSum += item->shopRate;
    }
    EXPECT_EQ(rateSum, 410);
    EXPECT_EQ(shopRateSum, 549);
}

// 0 and 19 are the nearest ids outside the range, so a limit shifted by one fails here.
TEST(ItemData, AnIdOutsideOneToEighteenHasNoRecord) {
    for (int id : {0, -1, 19, 100}) EXPECT_FALSE(ItemData::getItemData(id).has_value()) << id;
    EXPECT_EQ(ItemData::MAX, 18);
}
