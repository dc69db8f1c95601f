// Where the three popups' controls lie, and pictures of them for the eye. What they bind to in
// the artwork is checked with their declarations (ArtDeclarationsTest).

#include "../../support/DetailPopupsFixture.h"
#include "wq/game/DataManager.h"

using namespace wq;

namespace detailstest {
namespace {

// The controls lie above the advert banner's strip at the bottom of the stage (measured in the
// popups' own trees, their own places included: the stage's coordinates).
TEST_F(DetailsTest, NoControlReachesIntoTheBannerStrip) {
    const double bannerTop = 854 - 60;
    for (const rt::DisplayObject* control : {&card->hit(), &card->tweetBtn(), &card->leftBtn(), &card->rightBtn(),
                                             &purchase->yes(), &purchase->no()})
        EXPECT_LE(control->getBounds(nullptr).bottom(), bannerTop) << control->name();
}

TEST_F(DetailsTest, Screenshots) {
    struct Shot { int num; bool gacha; const char* name; };
    for (const Shot& s : {Shot{12, true, "card_012_normal_new"}, Shot{53, false, "card_053_silver"},
                          Shot{103, false, "card_103_gold"}, Shot{27, true, "card_027_rainbow_new"}}) {
        // The list opens only cards already owned.
        if (!s.gacha) DataManager::getNeta(s.num);
        openCard(s.num, s.gacha);
        game.runFrames(40);
        screenshot(s.name);
        card->pop();
        game.runFrames(20);
    }
    DataManager::getNeta(38);
    openCard(38, false);
    tapAndRun(438, 254);
    game.runFrames(40);
    screenshot("card_038_paged");
    card->pop();
    game.runFrames(20);

    open<ItemDetailScene>(3);
    game.runFrames(40);
    screenshot("item_detail_03");
    itemDetail->pop();
    game.runFrames(20);

    DataManager::plusCoin(2000);
    open<ItemPurchaseScene>(2);
    game.runFrames(40);
    screenshot("purchase_affordable");
    purchase->pop();
    game.runFrames(20);
    open<ItemPurchaseScene>(5);
    game.runFrames(40);
    screenshot("purchase_short");
}

}  // namespace
}  // namespace detailstest
