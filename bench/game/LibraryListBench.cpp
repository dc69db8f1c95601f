// The card library list, headless, drawn at 1x as the window draws it (rt::WindowCanvas): its
// first opening from the counter at a later launch (every frame from the tap on the library
// button until the blind has faded in, each launch afresh so nothing of the list was drawn
// before), and frames of scrolling: drags and flings down the whole list and back up, a first
// pass over cards never drawn before, then a second one.
//
// Reported as counters: p50/p95/max of whole frames (update and draw) in ms and as multiples of
// copying one 480 x 854 ARGB frame (measured in the same run). For the scrolling: the second
// pass, its draws alone (draw_), and the first pass (first_pass_), whose frames also draw cards
// for the first time.
// The goals, on one core: every frame of the first opening within 33 ms; a scroll frame at most
// 8 copies:
//   taskset -c 0 ./bench/game/game_bench --benchmark_filter=LibraryList

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameTiming.h"

#include "LaunchFixture.h"
#include "runtime/render/WindowCanvas.h"
#include "wq/gacha/Title.h"
#include "wq/game/DataManager.h"
#include "wq/library/LibraryListScene.h"
#include "wq/scroll/GachaPage.h"
#include "wq/scroll/LibraryScrollContainer.h"
#include "wq/scroll/ScrollTable.h"

namespace {

using namespace benchgame;

// Launches whose first opening is measured.
constexpr int OPENINGS = 8;
// The frames of one opening: the tap's frame, the push, and the blind's fade-in of a second.
constexpr int OPENING_FRAMES = 32;
// The cards owned: a collection partly filled.
constexpr int OWNED_EVERY = 4;
// At the counter before the list opens.
constexpr double REST_SECONDS = 6;


void report(benchmark::State& state, const char* name, const std::vector<double>& frames, double copy) {
    const std::string n(name);
    for (const auto& [label, p] : {std::pair{"p50", 0.5}, {"p95", 0.95}, {"max", 1.0}}) {
        const double ms = percentile(frames, p);
        state.counters[n + label + "_ms"] = ms;
        state.counters[n + label + "_x_memcpy"] = ms / copy;
    }
}

// A later launch at the counter at rest, its launch story closed, a quarter of the cards owned,
// every frame drawn through the window's canvas.
class Counter {
public:
    Counter() : canvas_(STAGE_WIDTH, STAGE_HEIGHT, testsupport::Launch::library()->stageColor()) {
        testsupport::Launch::launchOnceAndTellTheOpeningStory(folder_.path);
        game = std::make_unique<testsupport::Launch>(folder_.path);
        game->runFrames(1);
        for (int n = 1; n <= wq::DataManager::getNetaTotal(); n += OWNED_EVERY) wq::DataManager::getNeta(n);
        if (auto story = std::dynamic_pointer_cast<vesk::PopupScene>(vesk::SceneManager::currentScene())) story->pop();
        // Past the shopkeeper's news of the day's item.
        for (int i = 0, n = game->framesIn(REST_SECONDS); i < n; ++i) frame();
    }

    // One frame: its update, then its draw; the time of both in ms.
    double frame() {
        const auto start = Clock::now();
        game->runFrames(1);
        const auto drawStart = Clock::now();
        canvas_.draw(game->runtime.stage(), STAGE_WIDTH, STAGE_HEIGHT);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(canvas_.surface()));
        lastDrawMs = msSince(drawStart);
        return msSince(start);
    }
    void press(double x, double y) { game->platform.injectInput({rt::InputEvent::Kind::PointerPress, {x, y}}); }
    void move(double x, double y) { game->platform.injectInput({rt::InputEvent::Kind::PointerMove, {x, y}}); }
    void release(double x, double y) { game->platform.injectInput({rt::InputEvent::Kind::PointerRelease, {x, y}}); }

    void tapLibraryButton() {
        const rt::Rect b = library()->getBounds(nullptr);
        game->queueTap(b.x + b.width / 2, b.y + b.height / 2);
    }
    static rt::DisplayObject* library() {
        auto gacha = std::dynamic_pointer_cast<rt::Container>(wq::Title::instance()->getChildByName("gacha"));
        auto table = std::dynamic_pointer_cast<wq::ScrollTable>(gacha->getChildByName("container"));
        return std::dynamic_pointer_cast<wq::GachaPage>(table->table()[0])->libraryBtn().get();
    }

    std::unique_ptr<testsupport::Launch> game;
    double lastDrawMs = 0;

private:
    testsupport::DataFolder folder_;
    rt::WindowCanvas canvas_;
};

void BM_LibraryListFirstOpening(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        auto counter = std::make_unique<Counter>();
        state.ResumeTiming();
        counter->tapLibraryButton();
        double total = 0;
        for (int i = 0; i < OPENING_FRAMES; ++i) {
            frames.push_back(counter->frame());
            total += frames.back();
        }
        state.SetIterationTime(total / 1000);
        if (!counter->game->onTop<wq::LibraryListScene>()) state.SkipWithError("the library button opened no list");
        state.PauseTiming();
        counter.reset();
        state.ResumeTiming();
    }
    report(state, "", frames, memcpyFrameMs());
}
BENCHMARK(BM_LibraryListFirstOpening)->Iterations(OPENINGS)->UseManualTime()->Unit(benchmark::kMillisecond);

// Drags of 8 updates, 40 units each, then a fling of the same speed, one after the other down
// the list until its end and back up to its top, each drag's coasting and springing back run out.
void BM_LibraryListScrollFrame(benchmark::State& state) {
    Counter counter;
    counter.tapLibraryButton();
    for (int i = 0; i < 60; ++i) counter.frame();
    const auto list = std::dynamic_pointer_cast<wq::LibraryListScene>(vesk::SceneManager::currentScene());
    if (!list) {
        state.SkipWithError("the library button opened no list");
        return;
    }
    const wq::ListScroll& motion = list->container().motion();
    const rt::Container& layer = list->container().movableLayer();
    const double bottom = wq::LibraryScrollContainer::BOX_HEIGHT - layer.height();
    struct Frames {
        std::vector<double> whole, draws;
    };
    auto pass = [&](Frames& frames) {
        auto frame = [&] {
            frames.whole.push_back(counter.frame());
            frames.draws.push_back(counter.lastDrawMs);
        };
        for (double direction : {-1.0, 1.0}) {
            while (direction < 0 ? layer.y() > bottom + 1 : layer.y() < -1) {
                counter.press(240, 470);
                frame();
                for (int step = 1; step <= 8; ++step) {
                    counter.move(240, 470 + direction * 40 * step);
                    frame();
                }
                counter.release(240, 470 + direction * 320);
                frame();
                for (int i = 0; i < 50 && (motion.vy() != 0 || motion.easingY() != 0); ++i) frame();
            }
        }
    };
    Frames firstPass, again;
    for (auto _ : state) {
        firstPass = again = {};
        pass(firstPass);
        pass(again);
        double total = 0;
        for (double f : again.whole) total += f;
        state.SetIterationTime(total / 1000);
    }
    const double copy = memcpyFrameMs();
    state.counters["memcpy_us"] = copy * 1000;
    state.counters["frames"] = static_cast<double>(again.whole.size());
    report(state, "first_pass_", firstPass.whole, copy);
    report(state, "", again.whole, copy);
    report(state, "draw_", again.draws, copy);
}
BENCHMARK(BM_LibraryListScrollFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
