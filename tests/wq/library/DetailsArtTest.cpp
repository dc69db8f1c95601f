// The artwork the three popups bind to, and pictures of them for the eye.

#include <optional>
#include <string>
#include <vector>

#include "Config.h"
#include "../../support/DetailPopupsFixture.h"
#include "runtime/assets/Library.h"
#include "wq/data/ItemData.h"
#include "wq/game/DataManager.h"

using namespace wq;

namespace detailstest {
namespace {

TEST_F(DetailsTest, TheArtworkHasEveryChildFrameAndLabelTheCodeUses) {
    std::vector<rt::AssetBinding> bindings;
    for (const char* child : {"no", "completeRate", "title", "comment", "star", "image", "frame", "leftBtn", "rightBtn",
                              "hit", "_new", "tweetBtn", "sunburst", "shareNotice"})
        bindings.push_back({LibraryDetailScene::SYMBOL, child, std::nullopt, ""});
    bindings.push_back({"DetailShareNotice", "text", std::nullopt, ""});
    for (const char* label : {"NORMAL", "GIN", "KIN", "NIJI"}) bindings.push_back({"NetaFrame", "", std::nullopt, label});
    for (int n = 1; n <= Config::NETA_NUM; ++n) bindings.push_back({"NetaImage", "", n, ""});
    for (int n : {9, 35, 38, 77, 85}) bindings.push_back({"NetaImage", LibraryDetailScene::PAGES, n, ""});
    for (const char* child : {"title", "description", "item", "itemSize", "_new"})
        bindings.push_back({ItemDetailScene::SYMBOL, child, std::nullopt, ""});
    for (const char* child : {"title", "description", "price", "yes", "no", "item", "itemSize", "num"})
        bindings.push_back({ItemPurchaseScene::SYMBOL, child, std::nullopt, ""});
    for (int n = 1; n <= ItemData::MAX; ++n) bindings.push_back({"Item", "", n, ""});
    EXPECT_EQ(game.library()->check(bindings), std::vector<std::string>{});
}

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
