// The card library's grid: all 103 cards as 85-unit icons (the rarity frame under the card
// picture and the number under it, each entry a cached bitmap as the library draws them), from
// the real asset library. First render (every cache cold: each SVG rasterised once), of the whole
// grid and of the stage-sized window the library opens on, a re-render of the unchanged grid
// (cached bitmaps blitted), and a frame of scrolling.
//   ./bench/runtime_bench --benchmark_filter=CardGrid --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

namespace {

// The bench's art folder sits in bench/; the game's assets beside it.
const std::string ASSETS = std::string(MUNYARI_BENCH_ART_DIR) + "/../../assets";
constexpr int CARDS = 103;
constexpr int COLUMNS = 5;
constexpr double ICON = 85;
constexpr double PITCH = 96;
constexpr int VIEW_WIDTH = 480;
constexpr int VIEW_HEIGHT = 854;

const rt::Library& library() {
    static const auto lib = rt::Library::load(ASSETS + "/library.json");
    return *lib;
}

std::vector<int> rarities() {
    std::ifstream in(ASSETS + "/data/cards.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<int> r;
    for (const auto& card : doc["cards"]) r.push_back(card["rare"].get<int>());
    return r;
}

// A fresh grid: new display objects, so nothing of an earlier render is cached.
std::shared_ptr<rt::Container> cardGrid(bool locked) {
    static const std::vector<int> rare = rarities();
    auto grid = std::make_shared<rt::Container>();
    for (int n = 1; n <= CARDS; ++n) {
        auto entry = std::make_shared<rt::Container>();
        auto frame = library().createAs<rt::Clip>("NetaFrame");
        frame->gotoAndStop(rare[n - 1]);
        auto picture = library().createAs<rt::Clip>("NetaImage");
        picture->gotoAndStop(n);
        if (locked) picture->setColorTransform(rt::ColorTransform::black());
        for (const auto& part : {frame, picture}) {
            part->setScale(ICON / 300);
            entry->addChild(part);
        }
        auto number = std::make_shared<rt::TextField>();
        number->setFontFamily("Klee One");
        number->setFontSize(10);
        number->setBoxSize(ICON, 12);
        number->setY(ICON);
        number->setText("No." + std::to_string(n));
        entry->addChild(number);
        entry->setPosition(((n - 1) % COLUMNS) * PITCH, ((n - 1) / COLUMNS) * PITCH);
        entry->setCacheAsBitmap(true);
        grid->addChild(entry);
    }
    auto root = std::make_shared<rt::Container>();
    root->addChild(grid);
    return root;
}

int gridHeight() { return static_cast<int>(((CARDS + COLUMNS - 1) / COLUMNS) * PITCH); }

// Every entry drawn for the first time: the whole grid, all 103 cards (as when the library list is
// built and drawn whole); Arg 1 draws them locked, as black silhouettes.
void BM_CardGridFirstRender(benchmark::State& state) {
    const bool locked = state.range(0) != 0;
    library();
    for (auto _ : state) {
        state.PauseTiming();
        const auto root = cardGrid(locked);
        state.ResumeTiming();
        benchmark::DoNotOptimize(rt::Renderer::snapshot(*root, VIEW_WIDTH, gridHeight(), rt::Matrix{}, 0xFFF6EEDC));
    }
    state.SetLabel(locked ? "locked" : "unlocked");
}
BENCHMARK(BM_CardGridFirstRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening the library: a fresh grid seen through one stage-sized window, so only the entries in
// view are drawn (the others are skipped until they scroll in).
void BM_CardGridFirstView(benchmark::State& state) {
    library();
    for (auto _ : state) {
        state.PauseTiming();
        const auto root = cardGrid(false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(rt::Renderer::snapshot(*root, VIEW_WIDTH, VIEW_HEIGHT, rt::Matrix{}, 0xFFF6EEDC));
    }
}
BENCHMARK(BM_CardGridFirstView)->Unit(benchmark::kMillisecond);

// The unchanged grid again: every entry is blitted from its cached bitmap.
void BM_CardGridReRender(benchmark::State& state) {
    const auto root = cardGrid(false);
    rt::Renderer::snapshot(*root, VIEW_WIDTH, gridHeight(), rt::Matrix{}, 0xFFF6EEDC);
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::Renderer::snapshot(*root, VIEW_WIDTH, gridHeight(), rt::Matrix{}, 0xFFF6EEDC));
}
BENCHMARK(BM_CardGridReRender)->Unit(benchmark::kMillisecond);

// The library's scrolling window (one stage of the grid) moved by a few units each frame: only
// the placement changes, so the caches still hold; the grid scrolls up and down over its length.
void BM_CardGridScrollFrame(benchmark::State& state) {
    const auto root = cardGrid(false);
    const auto grid = root->getChildAt(0);
    rt::Renderer::snapshot(*root, VIEW_WIDTH, gridHeight(), rt::Matrix{}, 0xFFF6EEDC);
    const int travel = gridHeight() - VIEW_HEIGHT;
    int y = 0, step = 7;
    for (auto _ : state) {
        y += step;
        if (y <= 0 || y >= travel) step = -step;
        grid->setY(-y);
        benchmark::DoNotOptimize(rt::Renderer::snapshot(*root, VIEW_WIDTH, VIEW_HEIGHT, rt::Matrix{}, 0xFFF6EEDC));
    }
}
BENCHMARK(BM_CardGridScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
