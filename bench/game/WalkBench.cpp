// The walk at its busiest, headless: twenty people, one of them helped every third of a second
// and a newcomer fading in at the freed place, so several helps (tint, payout number, fade) and
// fade-ins overlap on every frame. Drawn at 1x as the window draws (rt::WindowCanvas).
//
// Reported as counters: the mean and the median draw of a frame as multiples of copying one
// 480 x 854 RGBA frame (measured in the same run), and p50/p95/max of whole frames (update and
// draw) in ms.
// The goal is a draw of at most 8 copies and no frame over 33 ms, on one core:
//   taskset -c 0 ./bench/game/game_bench --benchmark_filter=Walk

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameTiming.h"

#include "LaunchFixture.h"
#include "runtime/render/WindowCanvas.h"
#include "veskapplib/scene/PopupScene.h"
#include "wq/data/ItemData.h"
#include "wq/data/PersonData.h"
#include "wq/gacha/UILayer.h"
#include "wq/game/DataManager.h"
#include "wq/sampo/People.h"
#include "wq/sampo/PeopleManager.h"
#include "wq/sampo/SampoScene.h"

namespace {

using namespace benchgame;

// A help starts every this many frames; each lasts 63.
constexpr int HELP_EVERY = 10;
constexpr int FRAMES = 900;

// A later launch on the walk, every item owned (so every kind of person comes and is helped),
// full.
class BusyWalk {
public:
    BusyWalk() {
        testsupport::Launch::launchOnceAndTellTheOpeningStory(folder_.path);
        game = std::make_unique<testsupport::Launch>(folder_.path);
        game->runFrames(1);
        if (auto story = std::dynamic_pointer_cast<vesk::PopupScene>(vesk::SceneManager::currentScene())) story->pop();
        game->runFrames(45);
        for (int id = 1; id <= wq::ItemData::MAX; ++id) wq::DataManager::getHelpItem(id);
        game->tapOn(wq::UILayer::instance()->sampoBtn());
        game->runSeconds(1.2);
        while (!people().checkMax()) people().setActor();
        game->runSeconds(wq::People::FADE_IN_SECONDS);
    }

    // Before a frame: now and then the person waiting longest is tapped (the tap lands in the
    // frame) and a newcomer takes the place at once.
    void prepare() {
        if (frame_++ % HELP_EVERY != 0) return;
        const rt::Rect b = people().actors().front()->hit().getBounds(nullptr);
        game->queueTap(b.x + b.width / 2, b.y + b.height / 2);
        people().setActor();
    }
    static wq::PeopleManager& people() { return *wq::PeopleManager::instance(); }

    std::unique_ptr<testsupport::Launch> game;

private:
    testsupport::DataFolder folder_;
    long frame_ = 0;
};

void BM_WalkWithTwentyPeopleBeingHelped(benchmark::State& state) {
    BusyWalk walk;
    rt::WindowCanvas canvas(STAGE_WIDTH, STAGE_HEIGHT, testsupport::Launch::library()->stageColor());
    canvas.draw(walk.game->runtime.stage(), STAGE_WIDTH, STAGE_HEIGHT);
    std::vector<double> frames, draws;
    for (auto _ : state) {
        walk.prepare();
        const auto start = Clock::now();
        walk.game->runFrames(1);
        const auto drawStart = Clock::now();
        canvas.draw(walk.game->runtime.stage(), STAGE_WIDTH, STAGE_HEIGHT);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(canvas.surface()));
        draws.push_back(msSince(drawStart));
        frames.push_back(msSince(start));
        state.SetIterationTime(frames.back() / 1000);
    }
    const double copy = memcpyFrameMs();
    double drawSum = 0;
    for (double d : draws) drawSum += d;
    state.counters["memcpy_us"] = copy * 1000;
    state.counters["draw_us"] = drawSum / static_cast<double>(draws.size()) * 1000;
    state.counters["draw_x_memcpy"] = drawSum / static_cast<double>(draws.size()) / copy;
    // The typical frame, apart from those that draw a newcomer's or a helped picture afresh.
    state.counters["draw_p50_x_memcpy"] = percentile(draws, 0.5) / copy;
    state.counters["p50_ms"] = percentile(frames, 0.5);
    state.counters["p95_ms"] = percentile(frames, 0.95);
    state.counters["max_ms"] = percentile(frames, 1);
    int helps = 0;
    for (int id = 1; id <= wq::PersonData::MAX; ++id) helps += wq::DataManager::getHelpCount(id);
    state.counters["helps"] = helps;
}
BENCHMARK(BM_WalkWithTwentyPeopleBeingHelped)->Iterations(FRAMES)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
