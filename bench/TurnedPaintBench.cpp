// The shopkeeper's sway at rest: a cached bitmap painted through a small turn every frame, by
// cairo's nearest-pixel paint and by rt::paintTurnedNearest, onto a whole frame and inside a
// damage clip. Compare with BM_MemcpyFrame (RendererBench.cpp, same binary):
//   taskset -c 12 build/bench/runtime_bench --benchmark_filter='Turned|Memcpy' --benchmark_repetitions=5

#include <cmath>
#include <string>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include "runtime/display/SvgArt.h"
#include "runtime/render/TurnedPaint.h"

namespace {

constexpr int FRAME_WIDTH = 480;
constexpr int FRAME_HEIGHT = 854;
constexpr int BITMAP_WIDTH = 250;
constexpr int BITMAP_HEIGHT = 370;
constexpr double SWAY_DEGREES = 1.2;

// A character the size of the shopkeeper's body, transparent around it, from the bench's art.
cairo_surface_t* characterBitmap() {
    cairo_surface_t* bitmap = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, BITMAP_WIDTH, BITMAP_HEIGHT);
    cairo_t* cr = cairo_create(bitmap);
    rt::SvgArt::fromFile(std::string(MUNYARI_BENCH_ART_DIR) + "/capsule_friend.svg")
        ->render(cr, {0, 0, BITMAP_WIDTH, BITMAP_HEIGHT});
    cairo_destroy(cr);
    return bitmap;
}

// The bitmap turned about its foot, standing in the middle of the frame.
rt::Matrix swayMatrix() {
    const double r = SWAY_DEGREES * M_PI / 180;
    const rt::Matrix turn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    return rt::Matrix::translation(115.3, 300.6) * rt::Matrix::translation(BITMAP_WIDTH / 2.0, BITMAP_HEIGHT) * turn *
           rt::Matrix::translation(-BITMAP_WIDTH / 2.0, -BITMAP_HEIGHT);
}

void paintWithCairo(cairo_t* cr, cairo_surface_t* bitmap, const rt::Matrix& m) {
    const cairo_matrix_t c{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_save(cr);
    cairo_set_matrix(cr, &c);
    cairo_set_source_surface(cr, bitmap, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    cairo_paint(cr);
    cairo_restore(cr);
}

void paintSway(benchmark::State& state, bool ours, bool damageClip) {
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FRAME_WIDTH, FRAME_HEIGHT);
    cairo_surface_t* bitmap = characterBitmap();
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 0.9, 0.8, 0.7);
    cairo_paint(cr);
    // The window's damage at rest: the sway's own rectangle and the face's, both inside the stage.
    if (damageClip) {
        cairo_rectangle(cr, 100, 290, 290, 390);
        cairo_rectangle(cr, 180, 320, 110, 90);
        cairo_clip(cr);
    }
    const rt::Matrix m = swayMatrix();
    for (auto _ : state) {
        if (!ours || !rt::paintTurnedNearest(cr, bitmap, m, 1.0)) paintWithCairo(cr, bitmap, m);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame));
        benchmark::ClobberMemory();
    }
    state.counters["handled"] = rt::paintTurnedNearest(cr, bitmap, m, 1.0) ? 1 : 0;
    cairo_destroy(cr);
    cairo_surface_destroy(bitmap);
    cairo_surface_destroy(frame);
}

void BM_TurnedPaintCairo(benchmark::State& state) { paintSway(state, false, false); }
void BM_TurnedPaintOurs(benchmark::State& state) { paintSway(state, true, false); }
void BM_TurnedPaintCairoDamage(benchmark::State& state) { paintSway(state, false, true); }
void BM_TurnedPaintOursDamage(benchmark::State& state) { paintSway(state, true, true); }

}  // namespace

BENCHMARK(BM_TurnedPaintCairo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedPaintOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedPaintCairoDamage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedPaintOursDamage)->Unit(benchmark::kMicrosecond);
