// The people library: thirty icons in rows of four in a scrolling window that listens on the
// popup itself, each the helped picture of its own variant fitted to the icon by the masks and
// drawn as a cached bitmap, a silhouette until the person's first help; the icons drawn for the
// first time a few per update from the update after the opening; the back button closes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../support/GameFixture.h"
#include "../../support/MaskBounds.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Platform.h"
#include "veskapplib/scene/GameScene.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/data/PersonData.h"
#include "wq/game/DataManager.h"
#include "wq/game/PersonImage.h"
#include "wq/library/HelpLibrary.h"
#include "wq/library/HelpLibraryIcon.h"
#include "wq/library/PeopleDetailLibrary.h"
#include "wq/scroll/SimpleScrollContainer.h"

using namespace wq;
using testsupport::maskIn;

namespace {

// The library and the person detail registered over a plain base scene, as the game registers
// them at start-up. Frames run by hand.
class HelpLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_shared<vesk::GameScene>();
        library = std::make_shared<HelpLibrary>();
        detail = std::make_shared<PeopleDetailLibrary>();
        for (const std::shared_ptr<vesk::GameScene>& s : {base, std::shared_ptr<vesk::GameScene>(library),
                                                            std::shared_ptr<vesk::GameScene>(detail)})
            vesk::SceneManager::registerScene(s);
        vesk::SceneManager::start<vesk::GameScene>({}, false);
    }
    // Pushed, and every entry in the window drawn.
    void open() {
        vesk::SceneManager::start<HelpLibrary>();
        game.runFrames(10);
    }
    HelpLibraryIcon& icon(int id) const {
        return *library->list().at(static_cast<size_t>((id - 1) / 4)).at(static_cast<size_t>((id - 1) % 4));
    }
    std::shared_ptr<vesk::GameScene> top() const { return vesk::SceneManager::currentScene(); }
    rt::Container& layer() const { return library->container().movableLayer(); }
    void drag(double x, double fromY, double toY) {
        game.platform.injectInput({rt::InputEvent::Kind::PointerPress, {x, fromY}});
        game.runFrames(1);
        for (int step = 1; step <= 6; ++step) {
            game.platform.injectInput({rt::InputEvent::Kind::PointerMove, {x, fromY + (toY - fromY) * step / 6}});
            game.runFrames(1);
        }
        game.platform.injectInput({rt::InputEvent::Kind::PointerRelease, {x, toY}});
        game.runFrames(1);
    }

    testsupport::GameFixture game;
    std::shared_ptr<vesk::GameScene> base;
    std::shared_ptr<HelpLibrary> library;
    std::shared_ptr<PeopleDetailLibrary> detail;
};

TEST_F(HelpLibraryTest, ThirtyPeopleInRowsOfFourAHundredAcrossAndAHundredAndThirtyDown) {
    EXPECT_EQ(library->x(), 240);
    EXPECT_EQ(library->y(), 427);
    ASSERT_EQ(library->list().size(), 8u);
    for (size_t r = 0; r < 7; ++r) EXPECT_EQ(library->list()[r].size(), 4u) << r;
    EXPECT_EQ(library->list()[7].size(), 2u) << "the eighth row holds persons 29 and 30";
    struct Place {
        int id;
        double x, y;
    };
    for (const Place& p : {Place{1, 0, 0}, Place{4, 300, 0}, Place{5, 0, 130}, Place{9, 0, 260}, Place{29, 0, 910},
                           Place{30, 100, 910}}) {
        EXPECT_EQ(icon(p.id).data().id, p.id);
        EXPECT_EQ(icon(p.id).x(), p.x) << p.id;
        EXPECT_EQ(icon(p.id).y(), p.y) << p.id;
        EXPECT_EQ(icon(p.id).parent(), &layer()) << p.id;
    }
    EXPECT_EQ(library->container().boxHeight(), HelpLibrary::BOX_HEIGHT);
    ASSERT_NE(library->container().scrollBar(), nullptr);
    EXPECT_NEAR(library->container().scrollBar()->height(), HelpLibrary::BOX_HEIGHT * HelpLibrary::BOX_HEIGHT / layer().height(), 1e-6)
        << "measured once the layer was filled";
}

// Every variant its own helped picture; the picture's mask takes the icon's.
TEST_F(HelpLibraryTest, AnIconShowsItsVariantsHelpedPictureFittedByTheMasksAsACachedBitmap) {
    for (int id : {PersonData::HOTOKE, PersonData::KURUMAISU, PersonData::KURUMAISU_2, PersonData::KURUMAISU_3,
                   PersonData::SABER}) {
        const HelpLibraryIcon& i = icon(id);
        const PersonData& data = i.data();
        EXPECT_EQ(i.image().currentFrame(), data.frame2.at(static_cast<size_t>(data.type))) << id;
        EXPECT_EQ(i.no().text(), "No." + std::to_string(id));
        const rt::Rect area = maskIn(i.iconMask(), i);
        const rt::Rect picture = maskIn(*i.image().iconMask(), i);
        EXPECT_NEAR(picture.x, 0, 1e-9) << id;
        EXPECT_NEAR(picture.y, 0, 1e-9) << id;
        EXPECT_NEAR(picture.width, area.width, 1e-9) << id;
        EXPECT_NEAR(picture.height, area.height, 1e-9) << id;
        EXPECT_EQ(i.image().mask(), i.image().iconMask()) << id;
        EXPECT_TRUE(i.cacheAsBitmap()) << id;
    }
    EXPECT_NE(icon(PersonData::KURUMAISU).image().currentFrame(), icon(PersonData::KURUMAISU_3).image().currentFrame());
}

TEST_F(HelpLibraryTest, APersonIsLockedUntilTheFirstHelpAndTheOpeningTellsIt) {
    for (int id = 1; id <= PersonData::MAX; ++id) EXPECT_TRUE(icon(id).silhouette()) << id;
    DataManager::helpCount(PersonData::KURUMAISU_2);
    EXPECT_TRUE(icon(PersonData::KURUMAISU_2).silhouette()) << "until the library opens";
    open();
    for (int id = 1; id <= PersonData::MAX; ++id) {
        const bool helped = id == PersonData::KURUMAISU_2;
        EXPECT_EQ(icon(id).silhouette(), !helped) << id;
        EXPECT_EQ(icon(id).image().colorTransform(), helped ? rt::ColorTransform{} : rt::ColorTransform::black()) << id;
    }

    game.tapOn(icon(PersonData::KURUMAISU));
    game.runFrames(1);
    EXPECT_EQ(top(), library) << "a locked entry opens nothing";
    game.tapOn(icon(PersonData::KURUMAISU_2));
    game.runFrames(1);
    ASSERT_EQ(top(), detail);
    EXPECT_EQ(detail->data()->id, PersonData::KURUMAISU_2);
    EXPECT_EQ(detail->blurFlag(), false);
}

TEST_F(HelpLibraryTest, TheBackButtonClosesItAndATapBesideItDoesNot) {
    open();
    game.tap(5, 5);
    game.runFrames(1);
    EXPECT_EQ(top(), library) << "no back-hit window";
    game.tapOn(library->backBtn());
    game.runFrames(1);
    EXPECT_EQ(top(), base);
}

// The notebook comes first; then the entries in the window join four an update, in order.
TEST_F(HelpLibraryTest, TheEntriesInTheWindowAreDrawnForTheFirstTimeFourAnUpdate) {
    vesk::SceneManager::start<HelpLibrary>();
    game.runFrames(1);
    ASSERT_EQ(top(), library);
    for (int id = 1; id <= PersonData::MAX; ++id) EXPECT_FALSE(library->window().isDrawn(icon(id))) << id;
    for (int update = 1; update <= 5; ++update) {
        game.runFrames(1);
        for (int id = 1; id <= PersonData::MAX; ++id)
            EXPECT_EQ(library->window().isDrawn(icon(id)), id <= update * HelpLibrary::FIRST_DRAWINGS_PER_UPDATE)
                << "update " << update << ", person " << id;
    }
    game.runFrames(5);
    for (int id = 21; id <= PersonData::MAX; ++id)
        EXPECT_FALSE(library->window().isDrawn(icon(id))) << id << ": below the window";
}

// The window listens on the popup: a drag that starts beside it moves nothing.
TEST_F(HelpLibraryTest, ADragOnThePopupScrollsTheListAndOneBesideItDoesNot) {
    open();
    drag(4, 700, 300);
    game.runFrames(30);
    EXPECT_EQ(layer().y(), 0) << "beside the notebook";
    drag(240, 700, 300);
    EXPECT_LT(layer().y(), -300);
    game.runFrames(60);
    EXPECT_GE(layer().y(), HelpLibrary::BOX_HEIGHT - layer().height() - 1e-9) << "within the list";
    for (int id = 1; id <= 8; ++id) EXPECT_FALSE(library->window().isDrawn(icon(id))) << id << ": above the window now";
    EXPECT_TRUE(library->window().isDrawn(icon(PersonData::MAX)));
}

}  // namespace
