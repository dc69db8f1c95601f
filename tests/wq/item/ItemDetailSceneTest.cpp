// The item detail: the picture fitted into its box along its longer side, the description
// centred and the picture following it by half; the new mark on the reveal of an item the
// machine has just given.

#include <memory>
#include <stdexcept>
#include <string>

#include "../../support/DetailPopupsFixture.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"
#include "vesktoolbox/events/CustomDataEvent.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/data/ItemData.h"
#include "wq/game/Item.h"

using namespace wq;

namespace detailstest {
namespace {

TEST(FitPictureInBox, FillsTheBoxAlongTheLongerSideAndCentresTheBounds) {
    struct Case {
        rt::Rect art;          // the picture's own content
        double startScale;     // left from an earlier showing
        rt::Rect box;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0, 200, 100}, 1, {10, 20, 100, 100}, "a wide picture fills the width"},
        {{0, 0, 50, 200}, 3, {10, 20, 100, 100}, "a tall picture fills the height, whatever its earlier scale"},
        {{-30, 15, 120, 60}, 0.5, {-50, -80, 160, 90}, "content off its origin is centred by its own bounds"},
        {{0, 0, 80, 80}, 2, {0, 0, 120, 200}, "a square fills the height of a tall box"},
    };
    for (const Case& c : cases) {
        rt::Container parent;
        auto picture = std::make_shared<rt::Shape>();
        picture->fillRect(c.art, 0x000000);
        picture->setScale(c.startScale);
        picture->setPosition(333, -77);
        parent.addChild(picture);

        fitPictureInBox(*picture, c.box);
        const rt::Rect fitted = picture->getBounds(&parent);
        EXPECT_DOUBLE_EQ(picture->scaleX(), picture->scaleY()) << c.why;
        if (c.art.width > c.art.height) {
            EXPECT_NEAR(fitted.width, c.box.width, 1e-9) << c.why;
            EXPECT_NEAR(fitted.height, c.box.width * c.art.height / c.art.width, 1e-9) << c.why;
        } else {
            EXPECT_NEAR(fitted.height, c.box.height, 1e-9) << c.why;
            EXPECT_NEAR(fitted.width, c.box.height * c.art.width / c.art.height, 1e-9) << c.why;
        }
        EXPECT_NEAR(fitted.x + fitted.width / 2, c.box.x + c.box.width / 2, 1e-9) << c.why;
        EXPECT_NEAR(fitted.y + fitted.height / 2, c.box.y + c.box.height / 2, 1e-9) << c.why;
    }
}

// Where the fit alone would put the picture of an item, for comparison.
double fittedY(int id, const rt::Rect& box) {
    auto picture = testsupport::GameFixture::library()->createAs<Item>("Item");
    picture->setItemID(id);
    fitPictureInBox(*picture, box);
    return picture->y();
}

TEST_F(DetailsTest, TheItemDetailShowsTheItemFittedWithHalfTheDescriptionsShift) {
    const rt::Rect box = itemDetail->itemBox();
    for (int id : {2, 3, 8}) {
        open<ItemDetailScene>(id);
        ASSERT_EQ(top(), itemDetail);
        const ItemData data = *ItemData::getItemData(id);
        EXPECT_EQ(itemDetail->title().text(), data.title);
        EXPECT_EQ(itemDetail->description().text(), data.description);
        EXPECT_EQ(itemDetail->item().currentFrame(), id);

        const Item& item = itemDetail->item();
        EXPECT_NEAR(item.width(), box.width, 1e-9) << "item " << id << ": the square picture fills its box";
        const double shift = itemDetail->description().y() - itemDetail->baseDesY();
        EXPECT_NE(shift, 0) << "item " << id << ": a description that fills its box exactly proves nothing";
        EXPECT_NEAR(item.y(), fittedY(id, box) + shift / 2, 1e-9) << "item " << id;
        EXPECT_NEAR(item.x() + item.width() / 2, box.x + box.width / 2, 1e-9) << "item " << id;

        itemDetail->pop();
        game.runFrames(1);
    }
}

TEST_F(DetailsTest, TheItemDetailClosesOnATapBesideItsWindowOnly) {
    open<ItemDetailScene>(3);
    tapAndRun(240, 560);
    EXPECT_EQ(top(), itemDetail) << "a tap on the description";
    tapAndRun(240, 330);
    EXPECT_EQ(top(), itemDetail) << "a tap on the picture";
    tapAndRun(240, 20);
    EXPECT_EQ(top(), base);
    EXPECT_EQ(itemDetail->x(), 240);
    EXPECT_EQ(itemDetail->y(), 427);
}

// "item_purchase" as the machine and the shop send it.
void announce(int id) {
    vesk::CustomDataEvent gained(ItemPurchaseScene::ITEM_PURCHASE, id);
    vesk::EventManager::instance().dispatchEvent(gained);
}

// The machine announces an item the player did not own, over the counter, just before its
// reveal; an owned one it shows unannounced. The shop announces its sale from its own popup.
TEST_F(DetailsTest, TheNewMarkShowsOnTheRevealOfAnItemJustGainedAtTheMachineOnly) {
    struct Step {
        int announced;  // 0: nothing announced before the detail opens
        int shown;
        bool marked;
        const char* why;
    };
    const Step steps[] = {
        {4, 4, true, "the reveal of an item just gained"},
        {0, 4, false, "the same item again: already owned"},
        {5, 6, false, "another item than the one announced"},
        {0, 5, false, "an announcement counts for the very next detail only"},
    };
    for (const Step& s : steps) {
        if (s.announced) announce(s.announced);
        open<ItemDetailScene>(s.shown);
        EXPECT_EQ(itemDetail->newMark().visible(), s.marked) << s.why;
        itemDetail->pop();
        game.runFrames(1);
    }

    open<ItemPurchaseScene>(7);
    announce(7);
    purchase->pop();
    game.runFrames(1);
    open<ItemDetailScene>(7);
    EXPECT_FALSE(itemDetail->newMark().visible()) << "an item bought in the shop";
}

// The mark sits on the window's corner beside the picture's box: it covers nothing of a picture.
TEST_F(DetailsTest, TheItemsNewMarkLiesBesideThePicturesBox) {
    announce(9);
    open<ItemDetailScene>(9);
    ASSERT_TRUE(itemDetail->newMark().visible());
    dynamic_cast<rt::Clip&>(itemDetail->newMark()).gotoAndStop(10);  // the mark's pulse at its largest
    const rt::Rect box = itemDetail->itemBox();
    const rt::Point from = itemDetail->localToGlobal({box.x, box.y});
    const auto boxPicture = [&] {
        return rt::Renderer::snapshot(game.runtime.stage(), static_cast<int>(box.width), static_cast<int>(box.height),
                                      rt::Matrix::translation(-from.x, -from.y), 0xFFFFFFFF);
    };
    const auto marked = boxPicture();
    itemDetail->newMark().setVisible(false);
    const auto bare = boxPicture();
    for (int y = 0; y < marked->height(); ++y)
        for (int x = 0; x < marked->width(); ++x)
            ASSERT_EQ(marked->getPixel32(x, y), bare->getPixel32(x, y)) << "at " << x << ", " << y << " of the box";
    itemDetail->newMark().setVisible(true);
    screenshot("item_detail_09_new");
}

TEST_F(DetailsTest, AnItemDetailWithoutAnItemIdIsRefused) {
    EXPECT_THROW(itemDetail->start(std::string("3")), std::invalid_argument);
    try {
        itemDetail->start(19);
        ADD_FAILURE() << "item 19 was shown";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("19"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace detailstest
