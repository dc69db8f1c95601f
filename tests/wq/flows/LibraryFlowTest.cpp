// The card library list as the player meets it on the real start-up: opened from the counter's
// library button over the blurred counter with the shopkeeper still, every card a silhouette at
// first, and a card drawn at the machine in colour at the next opening, opening its detail.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "../../support/LaunchFixture.h"
#include "Config.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Random.h"
#include "wq/gacha/Title.h"
#include "wq/game/Baba.h"
#include "wq/game/DataManager.h"
#include "wq/library/LibItem.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/library/LibraryListScene.h"
#include "wq/scroll/GachaPage.h"
#include "wq/scroll/LibraryScrollContainer.h"
#include "wq/scroll/ScrollTable.h"

using testsupport::DataFolder;
using testsupport::Launch;

namespace {

constexpr double MACHINE_X = 165, MACHINE_Y = 450;

std::set<int> ownedCards() {
    std::set<int> owned;
    for (int n = 1; n <= Config::NETA_NUM; ++n)
        if (wq::DataManager::checkNetaFlag(n)) owned.insert(n);
    return owned;
}

// A later launch, its launch story closed: the counter at rest.
class LibraryFlow : public ::testing::Test {
protected:
    void SetUp() override {
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        game = std::make_unique<Launch>(folder.path);
        game->runFrames(1);
        game->closeTopPopup();
    }
    static rt::DisplayObject& libraryButton() {
        auto gacha = std::dynamic_pointer_cast<rt::Container>(wq::Title::instance()->getChildByName("gacha"));
        auto table = std::dynamic_pointer_cast<wq::ScrollTable>(gacha->getChildByName("container"));
        return *std::dynamic_pointer_cast<wq::GachaPage>(table->table()[0])->libraryBtn();
    }
    // The list opened from the counter, its window's cards all drawn.
    std::shared_ptr<wq::LibraryListScene> openList() {
        game->tapOn(libraryButton());
        game->runSeconds(1);
        return vesk::SceneManager::getScene<wq::LibraryListScene>();
    }
    static wq::LibItem& entry(const wq::LibraryListScene& list, int num) {
        return *list.libItem()[static_cast<size_t>((num - 1) % 3)][static_cast<size_t>((num - 1) / 3)];
    }

    DataFolder folder;
    std::unique_ptr<Launch> game;
};

TEST_F(LibraryFlow, TheLibraryButtonOpensTheListOverTheStillCounterEveryCardASilhouetteThatOpensNothing) {
    ASSERT_TRUE(libraryButton().visible());
    ASSERT_TRUE(wq::Baba::instance()->isPlaying());
    const auto list = openList();
    ASSERT_TRUE(game->onTop<wq::LibraryListScene>());
    EXPECT_EQ(wq::Title::instance()->filters().size(), 1u) << "the counter is blurred";
    EXPECT_FALSE(wq::Baba::instance()->isPlaying()) << "the shopkeeper holds still";
    EXPECT_EQ(list->completeRate().text(), "0/103");
    int silhouettes = 0;
    for (int n = 1; n <= Config::NETA_NUM; ++n)
        silhouettes += entry(*list, n).image().colorTransform() == rt::ColorTransform::black();
    EXPECT_EQ(silhouettes, 103);

    for (int n : {1, 5, 9}) {
        game->tapOn(entry(*list, n));
        game->runFrames(2);
        EXPECT_TRUE(game->onTop<wq::LibraryListScene>()) << "card " << n << " is locked";
    }
    game->tapOn(list->backBtn());
    game->runSeconds(1);
    EXPECT_TRUE(game->onTop<wq::Title>());
    EXPECT_TRUE(wq::Title::instance()->filters().empty());
    EXPECT_TRUE(wq::Baba::instance()->isPlaying()) << "she moves again";
}

TEST_F(LibraryFlow, ACardDrawnAtTheMachineIsInColourAtTheNextOpeningAndOpensItsDetailWithoutRays) {
    auto list = openList();
    game->tapOn(list->backBtn());
    game->runSeconds(1);

    // Pulls until one gives a card (some give a help item).
    int drawn = 0;
    for (uint64_t seed = 1; seed < 40 && !drawn; ++seed) {
        Launch::setCoins(Config::MINUS_COIN);
        rt::Random::seed(seed);
        const std::set<int> before = ownedCards();
        game->tap(MACHINE_X, MACHINE_Y);
        ASSERT_TRUE(game->runUntil([] { return vesk::SceneManager::stack().size() == 2; })) << "no prize";
        game->runSeconds(1);
        const bool card = game->onTop<wq::LibraryDetailScene>();
        for (int n : ownedCards())
            if (card && !before.count(n)) drawn = n;
        game->closeTopPopup();
        game->closeTopPopup();  // the completion story or an advert, if any
    }
    ASSERT_NE(drawn, 0) << "no pull gave a card";
    ASSERT_TRUE(game->onTop<wq::Title>());

    list = openList();
    wq::LibItem& item = entry(*list, drawn);
    EXPECT_FALSE(item.silhouette());
    EXPECT_TRUE(item.image().colorTransform().isIdentity());
    EXPECT_EQ(list->completeRate().text(), wq::DataManager::getRateText());
    // Scrolled to it, if it lies below the window.
    list->container().movableLayer().setY(-item.y());
    const wq::ListScroll& motion = list->container().motion();
    ASSERT_TRUE(game->runUntil([&] { return list->window().isDrawn(item) && motion.easingY() == 0; }));
    game->tapOn(item);
    game->runSeconds(1);
    ASSERT_TRUE(game->onTop<wq::LibraryDetailScene>());
    const auto detail = vesk::SceneManager::getScene<wq::LibraryDetailScene>();
    EXPECT_EQ(detail->no().text(), "No." + std::to_string(drawn));
    EXPECT_FALSE(detail->sunburst().visible());
    EXPECT_FALSE(detail->newMark().visible());
    detail->pop();
    game->runSeconds(1);
    EXPECT_TRUE(game->onTop<wq::LibraryListScene>()) << "back to the list, not the counter";
}

}  // namespace
