#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CounterFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/Renderer.h"
#include "wq/game/DataManager.h"
#include "wq/number/GraphicalNumbers.h"
#include "wq/scroll/GachaPage.h"

using namespace wq;
using countertest::CounterTest;

// What the classes bind to is checked with their declarations (ArtDeclarationsTest); the counter
// also shows the backdrop, the shopkeeper and the machine, which no class looks up, and each
// timeline stops at both ends and has no frames beyond the last the code uses.
TEST(CounterArtwork, ShowsWhatNoClassLooksUpAndStopsAtBothEnds) {
    rt::HeadlessPlatform platform;
    rt::Runtime runtime(platform, 480, 854, 30);
    const auto library = testsupport::GameFixture::library();
    EXPECT_EQ(library->check({Title::SYMBOL, {{"backdrop"}, {"baba", rt::ArtKind::Clip}}}), std::vector<std::string>{});
    EXPECT_EQ(library->check({GachaPage::SYMBOL, {{"machine", rt::ArtKind::Clip}}}), std::vector<std::string>{});

    const auto* title = library->findClip(Title::SYMBOL);
    const auto* machine = library->findClip(GachaMachine::SYMBOL);
    const auto* ball = library->findClip(GachaBall::SYMBOL);
    ASSERT_TRUE(title && machine && ball);
    EXPECT_EQ(title->totalFrames, Title::ZOOMED_FRAME);
    EXPECT_EQ(machine->totalFrames, GachaMachine::TURNED_FRAME);
    EXPECT_EQ(ball->totalFrames, GachaBall::OPENED_FRAME);
    for (const auto* clip : {title, machine, ball})
        for (int frame : {1, clip->totalFrames}) {
            ASSERT_TRUE(clip->actions.count(frame)) << frame;
            EXPECT_EQ(clip->actions.at(frame).front().kind, rt::FrameAction::Kind::Stop) << frame;
        }
}

TEST(CounterArtwork, NoCapsuleInTheChuteAtRest) {
    rt::HeadlessPlatform platform;
    rt::Runtime runtime(platform, 480, 854, 30);
    const auto library = testsupport::GameFixture::library();
    const rt::ArtChild capsuleAtRest{"ball", rt::ArtKind::Clip, {.onFrame = GachaMachine::REST_FRAME}};
    EXPECT_FALSE(library->check({GachaMachine::SYMBOL, {capsuleAtRest}}).empty())
        << "a capsule placed at rest would be the same capsule on every turn";
}

namespace {

bool differ(const rt::BitmapData& a, const rt::BitmapData& b) {
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) return true;
    return false;
}

}  // namespace

using CounterLook = CounterTest;

TEST_F(CounterLook, TheMachineBodyIsOneCachedBitmap) { EXPECT_TRUE(machine().body().cacheAsBitmap()); }

// Pictures of a pull for a look: the counter at rest with its buttons, the zoom, the turn, the open capsule and
// the white flash. Each must differ from the one before, so a frozen animation shows.
TEST_F(CounterLook, SnapshotsOfAPull) {
    const std::string dir = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/counter";
    std::filesystem::create_directories(dir);
    std::shared_ptr<rt::BitmapData> last;
    auto shot = [&](const std::string& name) {
        auto image = rt::Renderer::snapshot(runtime.stage(), 480, 854, rt::Matrix{}, 0xFFF6EEDC);
        image->writePng(dir + "/" + name + ".png");
        if (last) {
            EXPECT_TRUE(differ(*image, *last)) << name;
        }
        last = image;
    };
    shot("counter_rest");
    tapMachine();
    steer([] { return DataManager::getBallType() == 4; });
    runFrames(5);
    shot("counter_zoom");
    ASSERT_TRUE(runUntil([&] { return machine().currentFrame() == 12; }));
    shot("counter_turn");
    ASSERT_TRUE(runUntil([&] { return machine().ball() && machine().ball()->currentFrame() == GachaBall::OPENED_FRAME; }));
    shot("counter_capsule_open");
    runFrames(12);
    shot("counter_white_flash");
}
