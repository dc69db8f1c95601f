// The card library list over a plain base scene, with the card detail it opens, as the game
// registers them: the grid, locked and unlocked entries, what a tap opens, unlocking at the next
// opening, the scroll position kept between openings, and which entries are drawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../support/GameFixture.h"
#include "Config.h"
#include "ImageText.h"
#include "runtime/display/Clip.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/TextField.h"
#include "veskapplib/scene/GameScene.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/game/DataManager.h"
#include "wq/library/LibItem.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/library/LibraryListScene.h"
#include "wq/scroll/LibraryScrollContainer.h"

using namespace wq;

namespace {

// The rarity frame's label of each rarity.
const char* const FRAME_LABELS[] = {"NORMAL", "GIN", "KIN", "NIJI"};

// Fixture with three registered scenes: a plain base, the list over it and the card detail the
// list opens. The base is started once here, so the stack always has a scene below the list. The
// tests then reach the list through open(), and the detail only by tapping an entry.
class LibraryListTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_shared<vesk::GameScene>();
        list = std::make_shared<LibraryListScene>();
        card = std::make_shared<LibraryDetailScene>();
        // The explicit conversions give every element the same type; with mixed pointer types the
        // braced list's element type could not be deduced.
        for (const std::shared_ptr<vesk::GameScene>& s : {base, std::shared_ptr<vesk::GameScene>(list),
                                                          std::shared_ptr<vesk::GameScene>(card)})
            vesk::SceneManager::registerScene(s);
        vesk::SceneManager::start<vesk::GameScene>({}, false);
    }

    // Opened as the library button opens it; `frames` run, the push's frame the first.
    void open(int frames = 1) {
        vesk::SceneManager::start<LibraryListScene>({}, true, true);
        game.runFrames(frames);
    }
    void close() {
        list->pop();
        game.runFrames(1);
    }
    // Finds the entry of a card number counted from 1. The grid is stored column first, so with
    // three columns card 5 gives column (5 - 1) % 3 = 1 and row (5 - 1) / 3 = 1. Nothing checks
    // the range: `num` must lie between 1 and Config::NETA_NUM.
    LibItem& entry(int num) const {
        return *list->libItem()[static_cast<size_t>((num - 1) % LibraryListScene::COLUMN)]
                                 [static_cast<size_t>((num - 1) / LibraryListScene::COLUMN)];
    }
    // The frame after the tap lets its effect, such as a scene change, take place before the
    // caller checks it.
    void tapAndRun(const rt::DisplayObject& o) {
        game.tapOn(o);
        game.runFrames(1);
    }
    std::shared_ptr<vesk::GameScene> top() const { return vesk::SceneManager::currentScene(); }
    rt::Container& layer() const { return list->container().movableLayer(); }

    testsupport::GameFixture game;
    std::shared_ptr<vesk::GameScene> base;
    std::shared_ptr<LibraryListScene> list;
    std::shared_ptr<LibraryDetailScene> card;
};

TEST_F(LibraryListTest, EveryCardHasItsPlaceRowByRowInThreeColumns) {
    const auto& columns = list->libItem();
    // 103 cards in rows of three make 34 full rows and one card left over, hence 35, 34 and 34.
    EXPECT_EQ(columns[0].size(), 35u) << "the last row holds card 103 alone, on the left";
    EXPECT_EQ(columns[1].size(), 34u);
    EXPECT_EQ(columns[2].size(), 34u);
    for (int n = 1; n <= Config::NETA_NUM; ++n) {
        SCOPED_TRACE(n);
        const LibItem& item = entry(n);
        EXPECT_EQ(item.num(), n);
        EXPECT_EQ(item.x(), ((n - 1) % 3) * 154);
        EXPECT_EQ(item.y(), ((n - 1) / 3) * 200);
        EXPECT_EQ(item.scaleX(), 1.4);
        EXPECT_EQ(item.scaleY(), 1.4);
        EXPECT_EQ(item.no().text(), "No." + std::to_string(n));
        // `rare` counts from 1 while the label table counts from 0, so a rarity of 1 must show
        // "NORMAL" and a rarity of 4 "NIJI".
        EXPECT_EQ(item.frame().currentLabel(), FRAME_LABELS[*ImageText::getTextData(n).rare - 1]);
    }
    // The first numbers outside the range on either side are refused, 0 as well as one past the
    // last card.
    EXPECT_THROW(LibItem(0), std::invalid_argument);
    EXPECT_THROW(LibItem(Config::NETA_NUM + 1), std::invalid_argument);
}

TEST_F(LibraryListTest, WithNoCardOwnedEveryEntryIsASilhouetteThatOpensNothing) {
    // Fifteen frames are enough for the nine entries of the window to be drawn: the opening frame
    // draws none, and each later update adds one.
    open(15);
    ASSERT_EQ(top(), list);
    EXPECT_EQ(list->completeRate().text(), "0/103");
    EXPECT_EQ(base->filters().size(), 1u) << "the scene below is blurred";
    for (int n = 1; n <= Config::NETA_NUM; ++n) {
        const LibItem& item = entry(n);
        EXPECT_TRUE(item.silhouette()) << n;
        EXPECT_EQ(item.image().colorTransform(), rt::ColorTransform::black()) << n;
        EXPECT_TRUE(item.frame().visible()) << n;
        EXPECT_TRUE(item.no().visible()) << n;
    }
    // The entry has to be on display before it is tapped; otherwise the tap would open nothing for
    // the wrong reason.
    ASSERT_TRUE(list->window().isDrawn(entry(5)));
    tapAndRun(entry(5));
    EXPECT_EQ(top(), list) << "a locked card opens nothing";
}

TEST_F(LibraryListTest, AnOwnedCardShowsInColourAndOpensItsDetailWithoutRaysOrMark) {
    // The card is given before the list opens, because the entries take up their unlocked look at
    // an opening.
    DataManager::getNeta(5);
    open(15);
    EXPECT_EQ(list->completeRate().text(), "1/103");
    EXPECT_FALSE(entry(5).silhouette());
    EXPECT_TRUE(entry(5).image().colorTransform().isIdentity());
    EXPECT_TRUE(entry(5).useHandCursor());
    // The neighbouring card is still locked, so the hand cursor has to follow each entry's own
    // state.
    EXPECT_FALSE(entry(4).useHandCursor());

    tapAndRun(entry(5));
    ASSERT_EQ(top(), card);
    EXPECT_EQ(card->no().text(), "No.5");
    EXPECT_FALSE(card->sunburst().visible());
    EXPECT_FALSE(card->newMark().visible());
    EXPECT_FALSE(card->blurFlag()) << "opened without blur";

    card->pop();
    game.runFrames(1);
    EXPECT_EQ(top(), list) << "closing the detail goes back to the list";
    // One filter, not two or none: going through the detail must neither blur the base again nor
    // lift its blur.
    EXPECT_EQ(base->filters().size(), 1u) << "still over the blurred scene";
}

TEST_F(LibraryListTest, ACardOwnedWhileTheListIsClosedUnlocksAtTheNextOpening) {
    open();
    close();
    DataManager::getNeta(2);
    EXPECT_TRUE(entry(2).silhouette()) << "not before the list opens again";
    open();
    EXPECT_FALSE(entry(2).silhouette());
    EXPECT_EQ(list->completeRate().text(), "1/103");
}

TEST_F(LibraryListTest, TheBackButtonClosesTheListWhichKeepsItsScrollPositionForTheNextOpening) {
    open(15);
    // A drag anywhere on the screen scrolls the list.
    game.platform.injectInput({rt::InputEvent::Kind::PointerPress, {240, 700}});
    game.runFrames(1);
    for (int step = 1; step <= 5; ++step) {
        // The pointer goes from 700 down to 200 in five steps, to 600, 500, 400, 300 and 200, a
        // drag of 500 upwards in all.
        game.platform.injectInput({rt::InputEvent::Kind::PointerMove, {240, 700.0 - 100 * step}});
        game.runFrames(1);
    }
    // The pointer rests at 200 for four frames before the release, and thirty more frames follow
    // it. The layer must then stand at exactly -500, the distance dragged, so any drift after the
    // release would fail the check.
    game.runFrames(4);
    game.platform.injectInput({rt::InputEvent::Kind::PointerRelease, {240, 200}});
    game.runFrames(30);
    const double scrolled = layer().y();
    ASSERT_EQ(scrolled, -500);
    const double bar = list->container().scrollBar()->y();
    EXPECT_GT(bar, 0);

    tapAndRun(list->backBtn());
    ASSERT_EQ(top(), base);
    EXPECT_TRUE(base->filters().empty()) << "the blur goes with the list";
    open(2);
    EXPECT_EQ(layer().y(), scrolled);
    EXPECT_EQ(list->container().scrollBar()->y(), bar);
}

// Only what the window shows is in the display, and a card's art is drawn for the first time one
// card an update, none on the frame that opens the list.
TEST_F(LibraryListTest, CardsComeIntoTheWindowOneAnUpdateInReadingOrderAfterTheOpeningFrame) {
    // Lists the drawn cards in ascending number, whatever order they were drawn in. The drawing
    // order shows only in a partial result, such as 1, 2 and 3 after three updates.
    auto drawn = [&] {
        std::vector<int> cards;
        for (int n = 1; n <= Config::NETA_NUM; ++n)
            if (list->window().isDrawn(entry(n))) cards.push_back(n);
        return cards;
    };
    open(1);
    EXPECT_EQ(drawn(), std::vector<int>{});
    game.runFrames(3);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 3}));
    // Fourteen frames have now run, more than nine cards need, so the count stops at nine because
    // of the window and not for lack of time.
    game.runFrames(10);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "the window's three rows";
    for (int n : drawn()) EXPECT_EQ(entry(n).image().currentFrame(), n) << "a drawn entry shows its own card";
    // The last of the 35 rows starts at 34 * 200 = 6800, and one entry's height is added to it.
    // The layer must report this even though just nine entries are in the display.
    EXPECT_EQ(layer().height(), 34 * 200 + entry(1).height()) << "the layer keeps the whole list's height";

    // A second opening needs a single frame, since the one-a-update limit holds only for art that
    // has not been drawn yet.
    close();
    open(1);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "cards drawn before are back at once";
}

}  // namespace
