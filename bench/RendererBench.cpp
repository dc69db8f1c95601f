// One frame of a busy scene through Renderer::draw, against the cost of copying one frame.
// The scene: a full-screen SVG background, 20 SVG sprites (120 x 160) at various scales and
// alphas that move every frame, 6 Japanese text fields and a layer with a 10 x 10 medium blur.

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SvgArt.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Blur.h"
#include "runtime/render/Renderer.h"

namespace {

constexpr int STAGE_WIDTH = 480;
constexpr int STAGE_HEIGHT = 854;
constexpr int SPRITES = 20;

std::shared_ptr<rt::Shape> artShape(const std::string& file, const rt::Rect& box) {
    auto shape = std::make_shared<rt::Shape>();
    shape->addArt(rt::SvgArt::fromFile(std::string(MUNYARI_BENCH_ART_DIR) + "/" + file), box);
    return shape;
}

struct BusyScene {
    std::shared_ptr<rt::Container> root = std::make_shared<rt::Container>();
    std::vector<std::shared_ptr<rt::DisplayObject>> sprites;
    long frame = 0;

    BusyScene() {
        root->addChild(artShape("street.svg", {0, 0, STAGE_WIDTH, STAGE_HEIGHT}));
        auto haze = std::make_shared<rt::Container>();
        haze->addChild(artShape("clouds.svg", {0, 0, 480, 180}));
        auto band = std::make_shared<rt::Shape>();
        band->fillRect({40, 150, 400, 40}, 0xFFF6E0, 0.6);
        haze->addChild(band);
        haze->setPosition(0, 20);
        haze->setFilters({rt::BlurFilter{10, 10, rt::BlurFilter::MEDIUM}});
        root->addChild(haze);
        const auto friendArt = rt::SvgArt::fromFile(std::string(MUNYARI_BENCH_ART_DIR) + "/capsule_friend.svg");
        for (int i = 0; i < SPRITES; ++i) {
            auto sprite = std::make_shared<rt::Shape>();
            sprite->addArt(friendArt, {0, 0, 120, 160});
            sprite->setScale(0.6 + 0.05 * (i % 9));
            sprite->setAlpha(i % 4 == 0 ? 0.6 : 1.0);
            root->addChild(sprite);
            sprites.push_back(sprite);
        }
        const char* lines[] = {"ムニャリのおみせ", "きょうのカプセル", "ぎんいろ", "きんいろ", "にじいろ", "のこり 12こ"};
        for (int i = 0; i < 6; ++i) {
            auto text = std::make_shared<rt::TextField>();
            text->setFontFamily("Klee One");
            text->setFontSize(i == 0 ? 32 : 22);
            text->setBoxSize(440, 44);
            text->setAlign(rt::TextField::Align::Center);
            text->setTextColor(0x5A3E2B);
            text->setText(lines[i]);
            text->setPosition(20, 40 + 120 * i);
            root->addChild(text);
        }
        move();
    }

    // Every sprite takes a new place each frame; scale and alpha stay.
    void move() {
        ++frame;
        for (int i = 0; i < SPRITES; ++i) {
            const double t = frame * 0.05 + i;
            sprites[i]->setPosition(180 + 170 * std::sin(t * 0.9), 340 + 300 * std::cos(t * 0.7 + i));
        }
    }
};

void drawFrames(benchmark::State& state, double scale) {
    const int width = static_cast<int>(STAGE_WIDTH * scale), height = static_cast<int>(STAGE_HEIGHT * scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    BusyScene scene;
    rt::Renderer::draw(cr, *scene.root);  // the first frame fills the caches
    for (auto _ : state) {
        scene.move();
        rt::Renderer::draw(cr, *scene.root);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_BusyFrame1x(benchmark::State& state) { drawFrames(state, 1); }
void BM_BusyFrame2x(benchmark::State& state) { drawFrames(state, 2); }

// Every cache re-made each frame (the device scale changes slightly), as after a window resize:
// what the caches save.
void BM_BusyFrameUncached1x(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, STAGE_WIDTH, STAGE_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    BusyScene scene;
    bool nudged = false;
    for (auto _ : state) {
        nudged = !nudged;
        cairo_identity_matrix(cr);
        cairo_scale(cr, nudged ? 1.001 : 1, 1);
        scene.move();
        rt::Renderer::draw(cr, *scene.root);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_MemcpyFrame(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(STAGE_WIDTH) * STAGE_HEIGHT * 4;
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// What re-blurring a whole frame costs, when a blurred layer changes every frame; at a device
// scale of 2 (the counter's bitmap behind a popup) the bitmap and the box sizes double.
void blurWholeFrame(benchmark::State& state, int scale) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 500 * scale, 874 * scale);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgba(cr, 0.9, 0.5, 0.2, 0.8);
    cairo_rectangle(cr, 100, 100, 280, 654);
    cairo_fill(cr);
    cairo_destroy(cr);
    for (auto _ : state) rt::boxBlur(surface, 10 * scale, 10 * scale, rt::BlurFilter::MEDIUM);
    cairo_surface_destroy(surface);
}

void BM_BlurWholeFrame(benchmark::State& state) { blurWholeFrame(state, 1); }
void BM_BlurWholeFrame2x(benchmark::State& state) { blurWholeFrame(state, 2); }

}  // namespace

BENCHMARK(BM_BusyFrame1x)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFrame2x)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFrameUncached1x)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlurWholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlurWholeFrame2x)->Unit(benchmark::kMicrosecond);
