// The cost of laying out a wrapping Japanese text: Pango alone (every line filled to the box,
// breaking between any two characters) against the text field's phrase breaking with its even
// lines, and a hand-broken text that fits (laid out as written). Each layout is timed alone;
// p50, p95 and max are per layout, in microseconds. The phrase iterator is made once per
// thread: its first use on a fresh thread is reported on its own.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include "game/FrameTiming.h"
#include "runtime/display/LineBreaking.h"
#include "runtime/display/TextField.h"

namespace {

using benchgame::Clock;

// Descriptions of the length the game shows in its 320-wide item box (16 characters a line).
const std::vector<std::string> WRAPPED = {
    "スマホの電池を満タンにする、手のひらサイズの充電器。帰り道の地図も、家族への連絡も、これでひと安心。",
    "どんな犬でもしっぽをふって飛んでくる、骨の形のおやつ。人間が食べても、たぶんおいしくない。",
    "外れたあごを、かぽっと元に戻すサポーター。自撮りで小顔に見せたい人と、なぜか悪魔にも人気がある。",
    "宇宙船の燃料。ひと缶で、遠い星までひとっとび。においは、なぜかコロッケ。",
    "商店街の古い段差の前で、止まってしまった車いすの人たち。段差さえなければ、あとは自分でどこへでも行ける。",
    "珍しい商品入荷したよ。お前もガチャにしてやろうか？",
};
const std::vector<std::string> WRITTEN = {
    "いらっしゃい。\nここはね、思い出のガチャ屋だよ。",
    "残業を終えて、終電ひとつ前。\n駅からの帰り道、商店街は\nシャッターが下りていた。",
};

void report(benchmark::State& state, const std::vector<double>& us) {
    state.counters["p50_us"] = benchgame::percentile(us, 0.5);
    state.counters["p95_us"] = benchgame::percentile(us, 0.95);
    state.counters["max_us"] = benchgame::percentile(us, 1.0);
}

double usSince(Clock::time_point start) { return benchgame::msSince(start) * 1000; }

// What the field did before: one Pango layout of the whole text at the box width.
void BM_WrapPangoAlone(benchmark::State& state) {
    // The field's own context settings: unhinted, unrounded.
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    PangoFontDescription* font = pango_font_description_from_string("Klee One");
    pango_font_description_set_absolute_size(font, 20 * PANGO_SCALE);
    std::vector<double> us;
    for (auto _ : state) {
        for (const std::string& text : WRAPPED) {
            const auto start = Clock::now();
            PangoLayout* layout = pango_layout_new(context);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_spacing(layout, 6 * PANGO_SCALE);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_width(layout, 320 * PANGO_SCALE);
            pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
            benchmark::DoNotOptimize(pango_layout_get_line_count(layout));
            g_object_unref(layout);
            us.push_back(usSince(start));
        }
    }
    pango_font_description_free(font);
    g_object_unref(context);
    report(state, us);
}

void layOutInField(benchmark::State& state, const std::vector<std::string>& texts) {
    rt::TextField field;
    field.setFontFamily("Klee One");
    field.setFontSize(20);
    field.setLeading(6);
    field.setBoxSize(320, 146);
    field.setMultiline(true);
    std::vector<double> us;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            const auto start = Clock::now();
            field.setText(text);
            benchmark::DoNotOptimize(field.textHeight());
            us.push_back(usSince(start));
        }
    }
    report(state, us);
}

void BM_WrapTextField(benchmark::State& state) { layOutInField(state, WRAPPED); }
void BM_HandBrokenTextField(benchmark::State& state) { layOutInField(state, WRITTEN); }

// The phrase iterator's making (ICU's dictionaries) with the first text it breaks.
void BM_FirstPhraseBreakingOnAThread(benchmark::State& state) {
    std::vector<double> us;
    for (auto _ : state) {
        double took = 0;
        std::thread([&took] {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(rt::JapaneseLineBreaker::joinPhrases(WRAPPED[0]));
            took = usSince(start);
        }).join();
        us.push_back(took);
    }
    report(state, us);
}

}  // namespace

BENCHMARK(BM_WrapPangoAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapTextField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandBrokenTextField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstPhraseBreakingOnAThread)->Unit(benchmark::kMicrosecond)->Iterations(20);
