// The item list and the people library, headless, drawn at 1x as the window draws them
// (rt::WindowCanvas): the first opening of each, every frame from the tap on its button until
// the blind has faded in, each on a launch of its own so nothing of the list was drawn before.
// The item list opens from the counter's item button, the people library from the walk's
// library button; half the items are owned and half the people helped.
//
// Reported as counters: p50/p95/max of whole frames (update and draw) in ms and as multiples of
// copying one 480 x 854 ARGB frame (measured in the same run), and the slowest frame of the very
// first opening of the process (`first_max`), the one a player meets: there the pictures are
// drawn for the first time at all, while the later openings find them parsed and styled.
// The goal, on one core: every frame of a first opening within 33 ms:
//   taskset -c 0 ./bench/game/game_bench --benchmark_filter=FirstOpening

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameTiming.h"

#include "LaunchFixture.h"
#include "runtime/render/WindowCanvas.h"
#include "wq/data/ItemData.h"
#include "wq/data/PersonData.h"
#include "wq/gacha/UILayer.h"
#include "wq/game/DataManager.h"
#include "wq/item/ItemListWindow.h"
#include "wq/library/HelpLibrary.h"
#include "wq/sampo/SampoScene.h"

namespace {

using namespace benchgame;

// Launches whose first opening is measured.
constexpr int OPENINGS = 8;
// The frames of one opening: the tap's frame, the push, and the blind's fade-in of a second.
constexpr int OPENING_FRAMES = 32;

// A later launch at the counter at rest, its launch story closed, every other item owned and
// every other person helped once, every frame drawn through the window's canvas.
class Launched {
public:
    Launched() : canvas_(STAGE_WIDTH, STAGE_HEIGHT, testsupport::Launch::library()->stageColor()) {
        testsupport::Launch::launchOnceAndTellTheOpeningStory(folder_.path);
        game = std::make_unique<testsupport::Launch>(folder_.path);
        game->runFrames(1);
        for (int id = 1; id <= wq::ItemData::MAX; id += 2) wq::DataManager::getHelpItem(id);
        for (int id = 1; id <= wq::PersonData::MAX; id += 2) wq::DataManager::helpCount(id);
        if (auto story = std::dynamic_pointer_cast<vesk::PopupScene>(vesk::SceneManager::currentScene())) story->pop();
        for (int i = 0; i < 45; ++i) frame();
    }

    // One frame: its update, then its draw; the time of both in ms.
    double frame() {
        const auto start = Clock::now();
        game->runFrames(1);
        canvas_.draw(game->runtime.stage(), STAGE_WIDTH, STAGE_HEIGHT);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(canvas_.surface()));
        return msSince(start);
    }
    void tap(const rt::DisplayObject& o) {
        const rt::Rect b = o.getBounds(nullptr);
        game->queueTap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // Through the black flash, until it has gone.
    void goToTheWalk() {
        tap(wq::UILayer::instance()->sampoBtn());
        for (int i = 0; i < 40; ++i) frame();
    }

    std::unique_ptr<testsupport::Launch> game;

private:
    testsupport::DataFolder folder_;
    rt::WindowCanvas canvas_;
};

// Every frame of the first opening of the popup `Scene`, on launches of their own; `prepare`
// brings a launch to the button, `button` names it.
template <class Scene>
void firstOpenings(benchmark::State& state, void (*prepare)(Launched&), const rt::DisplayObject& (*button)()) {
    std::vector<double> frames;
    double firstMax = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto launched = std::make_unique<Launched>();
        prepare(*launched);
        state.ResumeTiming();
        launched->tap(button());
        double total = 0;
        for (int i = 0; i < OPENING_FRAMES; ++i) {
            frames.push_back(launched->frame());
            total += frames.back();
        }
        state.SetIterationTime(total / 1000);
        if (firstMax < 0) firstMax = *std::max_element(frames.begin(), frames.end());
        if (!launched->game->onTop<Scene>()) state.SkipWithError("the button opened no list");
        state.PauseTiming();
        launched.reset();
        state.ResumeTiming();
    }
    const double copy = memcpyFrameMs();
    state.counters["memcpy_us"] = copy * 1000;
    state.counters["first_max_ms"] = firstMax;
    state.counters["first_max_x_memcpy"] = firstMax / copy;
    for (const auto& [label, p] : {std::pair{"p50", 0.5}, {"p95", 0.95}, {"max", 1.0}}) {
        const double ms = percentile(frames, p);
        state.counters[std::string(label) + "_ms"] = ms;
        state.counters[std::string(label) + "_x_memcpy"] = ms / copy;
    }
}

void BM_ItemListFirstOpening(benchmark::State& state) {
    firstOpenings<wq::ItemListWindow>(
        state, [](Launched&) {}, []() -> const rt::DisplayObject& { return wq::UILayer::instance()->itemBtn(); });
}
BENCHMARK(BM_ItemListFirstOpening)->Iterations(OPENINGS)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PeopleLibraryFirstOpening(benchmark::State& state) {
    firstOpenings<wq::HelpLibrary>(
        state, [](Launched& l) { l.goToTheWalk(); },
        []() -> const rt::DisplayObject& { return wq::SampoScene::instance()->libBtn(); });
}
BENCHMARK(BM_PeopleLibraryFirstOpening)->Iterations(OPENINGS)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
