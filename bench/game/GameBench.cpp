// The game's own frames, headless: the time from constructing the root object to its first
// drawn frame, and one frame (update and draw at 1x) of the counter at rest and during pulls,
// beside the floor of copying one 480 x 854 frame in the same run.

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include "LaunchFixture.h"
#include "runtime/render/Renderer.h"
#include "veskapplib/scene/PopupScene.h"
#include "wq/gacha/Title.h"
#include "wq/game/DataManager.h"

namespace {

constexpr int STAGE_WIDTH = 480;
constexpr int STAGE_HEIGHT = 854;
// A point on the capsule machine, in stage coordinates.
constexpr double MACHINE_X = 165, MACHINE_Y = 450;

// A window-sized surface the frames are drawn onto, as the window does at 1x.
class Screen {
public:
    Screen()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, STAGE_WIDTH, STAGE_HEIGHT)),
          cr_(cairo_create(surface_)) {}
    ~Screen() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    void draw(const rt::DisplayObject& stage) {
        rt::Renderer::draw(cr_, stage);
        cairo_surface_flush(surface_);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface_));
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void frame(testsupport::Launch& game, Screen& screen) {
    game.runFrames(1);
    screen.draw(game.runtime.stage());
}

// A later launch whose story has been closed: the counter alone, at rest.
std::unique_ptr<testsupport::Launch> counterAtRest(const testsupport::DataFolder& folder) {
    testsupport::Launch::launchOnceAndTellTheOpeningStory(folder.path);
    auto game = std::make_unique<testsupport::Launch>(folder.path);
    game->runFrames(1);
    if (auto story = std::dynamic_pointer_cast<vesk::PopupScene>(vesk::SceneManager::currentScene())) story->pop();
    game->runFrames(60);
    return game;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A first launch with the library already loaded (BM_LibraryLoad adds its cost): the save
// record made, the sounds opened, every scene built, the first frame run and drawn. The library
// keeps the art it has parsed, so only the first launch parses the first frame's pictures: the
// whole process, from its start, is measured by bench/startup_measure.sh.
void BM_StartupToFirstFrame(benchmark::State& state) {
    testsupport::Launch::library();
    for (auto _ : state) {
        testsupport::DataFolder folder;
        Screen screen;
        const auto start = std::chrono::steady_clock::now();
        {
            testsupport::Launch game(folder.path);
            frame(game, screen);
            state.SetIterationTime(secondsSince(start));
        }
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LibraryLoad(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rt::Library::load(std::string(MUNYARI_ASSET_DIR) + "/library.json"));
}
BENCHMARK(BM_LibraryLoad)->Unit(benchmark::kMillisecond);

void BM_CounterAtRest(benchmark::State& state) {
    testsupport::DataFolder folder;
    auto game = counterAtRest(folder);
    Screen screen;
    frame(*game, screen);
    for (auto _ : state) frame(*game, screen);
}
BENCHMARK(BM_CounterAtRest)->Unit(benchmark::kMicrosecond);

// Frames of pulls one after another: the zoom, the turn, the capsule, the white flash and the
// prize popup coming in. Closing the prize, topping the coins up and tapping the machine happen
// between the timed frames.
void BM_CounterDuringPull(benchmark::State& state) {
    testsupport::DataFolder folder;
    auto game = counterAtRest(folder);
    Screen screen;
    frame(*game, screen);
    for (auto _ : state) {
        if (vesk::SceneManager::stack().size() > 1) {
            while (auto popup = std::dynamic_pointer_cast<vesk::PopupScene>(vesk::SceneManager::currentScene())) {
                popup->pop();
                game->runFrames(45);
            }
        }
        if (wq::Title::instance()->currentFrame() == 1) {
            wq::DataManager::plusCoin(1000);
            game->tap(MACHINE_X, MACHINE_Y);
        }
        const auto start = std::chrono::steady_clock::now();
        frame(*game, screen);
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(BM_CounterDuringPull)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<unsigned char> from(STAGE_WIDTH * STAGE_HEIGHT * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
