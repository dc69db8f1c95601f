// The rewarded video on the real start-up with the house adverts, as `--headless --ads house`
// runs them on the manual clock: the offer, the video, its close, the payout over the game, and
// a video that failed to load being ready again by itself. Pictures of the video and of the
// payout go to the test output folder (adverts/), to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../support/LaunchFixture.h"
#include "Config.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/platform/Random.h"
#include "runtime/render/Renderer.h"
#include "runtime/services/desktop/HouseAdService.h"
#include "veskapplib/scene/PopupScene.h"
#include "wq/gacha/Title.h"
#include "wq/game/DataManager.h"
#include "wq/reward/GetCoinScene.h"
#include "wq/reward/RewardScene.h"

using testsupport::DataFolder;
using testsupport::HeadlessRun;
using testsupport::Launch;

namespace {

constexpr double MACHINE_X = 165, MACHINE_Y = 450;
constexpr const char* FAILED_LOAD = "reward failed to load (no advert to show)";

// One launch of the whole game as the binary runs it with --headless --ads house: the house
// adverts installed before the start-up, every other service the recording fake.
class HouseLaunch : public HeadlessRun {
public:
    // `beforeStart` gets the adverts before the start-up asks them for its first video.
    HouseLaunch(const std::string& dataDir, const std::function<void(rt::HouseAdService&)>& beforeStart)
        : HeadlessRun(dataDir, Launch::library()->frameRate()) {
        rt::Log::toSink([](const std::string&) {});
        wq::ContentFile::setDataDirectory(std::string(MUNYARI_ASSET_DIR) + "/data");
        runtime.setLibrary(Launch::library());
        ads = &runtime.services().installHouseAdverts(runtime);
        ads->subscribe(noticeWriter);
        if (beforeStart) beforeStart(*ads);
        root = std::dynamic_pointer_cast<Gacha>(Launch::library()->create(Gacha::SYMBOL));
        runtime.stage().addChild(root);
    }
    ~HouseLaunch() {
        runtime.stage().removeChildren();
        root.reset();
        rt::Log::toSink(nullptr);
    }

    void runUntilClock(double ms) {
        while (nowMs() < ms - 1e-6) runFrames(1);
    }
    void tap(double x, double y) {
        queueTap(x, y);
        runFrames(1);
    }
    std::shared_ptr<rt::DisplayObject> videoPart(const std::string& name) const {
        auto video = std::dynamic_pointer_cast<rt::Container>(ads->fullScreen());
        return video ? video->getChildByName(name) : nullptr;
    }
    long failedLoads() const { return std::count(notices.begin(), notices.end(), FAILED_LOAD); }

    rt::HouseAdService* ads = nullptr;
    std::shared_ptr<Gacha> root;
    // Every notice of the adverts, as rt::describe says it.
    std::vector<std::string> notices;
    std::shared_ptr<const rt::AdService::NoticeListener> noticeWriter = std::make_shared<
        const rt::AdService::NoticeListener>([this](const rt::AdNotice& n) { notices.push_back(rt::describe(n)); });
};

template <class Scene>
std::shared_ptr<Scene> top() {
    return std::dynamic_pointer_cast<Scene>(vesk::SceneManager::currentScene());
}

bool within(const rt::DisplayObject* o, const rt::DisplayObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A later launch at the counter, its launch story closed.
class Adverts : public ::testing::Test {
protected:
    void launch(const std::function<void(rt::HouseAdService&)>& beforeStart = {}) {
        rt::Random::seed(21);
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        game = std::make_unique<HouseLaunch>(folder.path, beforeStart);
        game->runFrames(1);
        if (auto story = top<vesk::PopupScene>()) story->pop();
        game->runSeconds(1.5);
        ASSERT_NE(top<wq::Title>(), nullptr) << "at the counter";
    }
    std::shared_ptr<rt::BitmapData> picture() const {
        return rt::Renderer::snapshot(game->runtime.stage(), 480, 854, rt::Matrix{},
                                      0xFF000000 | Launch::library()->stageColor());
    }
    void shot(const std::string& name) const {
        const std::string dir = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/adverts";
        std::filesystem::create_directories(dir);
        picture()->writePng(dir + "/" + name + ".png");
    }
    // The pixels of the stage that change when `o` is hidden.
    int pixelsOf(rt::DisplayObject& o) const {
        const auto shown = picture();
        o.setVisible(false);
        const auto hidden = picture();
        o.setVisible(true);
        int differing = 0;
        for (int y = 0; y < shown->height(); ++y)
            for (int x = 0; x < shown->width(); ++x) differing += shown->getPixel32(x, y) != hidden->getPixel32(x, y);
        return differing;
    }

    DataFolder folder;
    std::unique_ptr<HouseLaunch> game;
};

}  // namespace

TEST_F(Adverts, AWatchedVideoPaysOutOverTheGameOnceItIsClosedAndTheNextTapClosesThePayout) {
    launch();
    ASSERT_TRUE(game->runUntil([&] { return game->ads->isRewardReady(); }, 30)) << "the start-up's video";
    Launch::setCoins(299);

    game->tap(MACHINE_X, MACHINE_Y);
    ASSERT_TRUE(game->runUntil([] { return top<wq::RewardScene>() != nullptr; }, 2)) << "short of coins: the offer";
    game->runSeconds(1);
    game->tapOn(top<wq::RewardScene>()->yesBtn());
    ASSERT_NE(game->ads->fullScreen(), nullptr) << "yes: the video plays";
    EXPECT_NE(top<wq::Title>(), nullptr) << "the offer closed at once";
    game->runSeconds(2);
    shot("video_countdown");

    game->runSeconds(3);
    ASSERT_NE(game->videoPart("done"), nullptr);
    EXPECT_TRUE(game->videoPart("done")->visible()) << "its countdown ended";
    EXPECT_EQ(wq::DataManager::currentCoin(), 299) << "nothing is paid under the video";
    EXPECT_EQ(vesk::SceneManager::stack().size(), 1u) << "no payout under the video";
    shot("video_done");

    game->tapOn(*game->videoPart("closeBtn"));
    EXPECT_EQ(game->ads->fullScreen(), nullptr) << "the close tap closed the video";
    auto payout = top<wq::GetCoinScene>();
    ASSERT_NE(payout, nullptr) << "the payout opens once the close tap has been handled";
    EXPECT_EQ(wq::DataManager::currentCoin(), 299 + Config::GET_MOVIE_COIN);
    EXPECT_EQ(payout->num().text(), std::to_string(Config::GET_MOVIE_COIN));

    game->runSeconds(1.5);  // the blind's fade-in
    ASSERT_EQ(top<wq::GetCoinScene>(), payout) << "the close tap did not count for the payout";
    const rt::Rect amount = payout->num().getBounds(nullptr);
    const rt::Point middle{amount.x + amount.width / 2, amount.y + amount.height / 2};
    EXPECT_TRUE(within(game->runtime.stage().hitTarget(middle), *payout)) << "nothing lies over the payout";
    EXPECT_GT(pixelsOf(*payout), 30000) << "the payout is seen";
    shot("payout");

    game->tap(240, 427);
    game->runSeconds(1);
    EXPECT_NE(top<wq::Title>(), nullptr) << "the next tap closed the payout";
    EXPECT_EQ(wq::DataManager::currentCoin(), 299 + Config::GET_MOVIE_COIN) << "paid once";
}

// A load that finds nothing is tried again by the adverts themselves: the player short of coins
// gets the offer again within seconds, without a video shown or a relaunch.
TEST_F(Adverts, AVideoThatFailedToLoadIsReadyAgainWithinSeconds) {
    launch([](rt::HouseAdService& ads) { ads.setFailureChance(1); });
    ASSERT_TRUE(game->runUntil([&] { return game->failedLoads() == 1; }, 5)) << "the start-up's load found nothing";
    const double failedAt = game->nowMs();
    game->ads->setFailureChance(0);
    EXPECT_FALSE(game->ads->isRewardReady());

    Launch::setCoins(299);
    game->tap(MACHINE_X, MACHINE_Y);
    game->runSeconds(1);
    EXPECT_NE(top<wq::Title>(), nullptr) << "no video yet: no offer";

    const rt::HouseAdService::Settings settings;
    game->runUntilClock(failedAt + settings.retryDelayMs + settings.loadDelayMs);
    EXPECT_TRUE(game->ads->isRewardReady()) << "tried again after the pause, and found";
    EXPECT_EQ(std::count(game->notices.begin(), game->notices.end(), "reward loaded"), 1);
    EXPECT_EQ(game->failedLoads(), 1);

    game->tap(MACHINE_X, MACHINE_Y);
    EXPECT_TRUE(game->runUntil([] { return top<wq::RewardScene>() != nullptr; }, 2)) << "the offer is back";
}
