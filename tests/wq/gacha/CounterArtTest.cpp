#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "CounterFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/Renderer.h"
#include "wq/game/DataManager.h"
#include "wq/number/GraphicalNumbers.h"

using namespace wq;
using countertest::CounterTest;

TEST(CounterArtwork, HoldsEverySymbolChildAndFrameTheCodeUses) {
    rt::HeadlessPlatform platform;
    rt::Runtime runtime(platform, 480, 854, 30);
    const auto library = testsupport::GameFixture::library();
    const auto bind = [](const std::string& symbol, const std::string& child, std::optional<int> frame = {}) {
        return rt::AssetBinding{symbol, child, frame, ""};
    };
    std::vector<rt::AssetBinding> bindings = {
        bind("Title", "backdrop"),
        bind("Title", "baba"),
        bind("Title", "gacha"),
        bind("Title", "ui"),
        bind("Title", "", Title::REST_FRAME),
        bind("Title", "", Title::ZOOMED_FRAME),
        bind("GachaDirection", "container"),
        bind("GachaDirection", "mes"),
        bind("GachaPage", "machine"),
        bind("GachaPage", "libraryBtn"),
        bind("GachaMachine", "body"),
        bind("GachaMachine", "ball", GachaMachine::TURNED_FRAME),
        bind("GachaMachine", "", GachaMachine::REST_FRAME),
        bind("GachaMachine", "", GachaMachine::TURNED_FRAME),
        bind("GachaBall", "top"),
        bind("GachaBall", "bottom"),
        bind("GachaBall", "", GachaBall::CLOSED_FRAME),
        bind("GachaBall", "", GachaBall::OPENED_FRAME),
        bind("UILayer", "num"),
        bind("UILayer", "sampoBtn"),
        bind("UILayer", "bonusBtn"),
        bind("UILayer", "itemBtn"),
    };
    for (const char* half : {"GachaBallTop", "GachaBallBottom"})
        for (int rare = 1; rare <= 4; ++rare) bindings.push_back(bind(half, "", rare));
    EXPECT_EQ(library->check(bindings), std::vector<std::string>{});

    const auto* title = library->findClip("Title");
    const auto* machine = library->findClip("GachaMachine");
    const auto* ball = library->findClip("GachaBall");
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
    EXPECT_FALSE(library->check({rt::AssetBinding{"GachaMachine", "ball", GachaMachine::REST_FRAME, ""}}).empty())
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

// Pictures of a pull for a look: the counter at rest (and with its buttons), the zoom, the turn, the open capsule and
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
    // The buttons wait hidden for their scenes; shown once here so their art can be looked at.
    UILayer& ui = title->ui();
    for (rt::DisplayObject* button : {&ui.sampoBtn(), &ui.bonusBtn(), &ui.itemBtn()}) button->setVisible(true);
    shot("counter_buttons");
    for (rt::DisplayObject* button : {&ui.sampoBtn(), &ui.bonusBtn(), &ui.itemBtn()}) button->setVisible(false);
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
