#include "runtime/render/Blur.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace rt {

namespace {

// Box sums fit 16 bits per channel (255 * 255 < 65536), and the division by the box width is a
// multiply by a 16-bit reciprocal: ((sum + box / 2) * reciprocal) >> 16. The running sums start
// at box / 2 so that the rounding costs nothing per pixel (the sum plus it still fits 16 bits).
// Boxes of 2 and more only: a box of 1 leaves its axis alone.
constexpr int MAX_BOX = 255;

struct Division {
    explicit Division(int box)
        : half(static_cast<uint16_t>(box / 2)), reciprocal(static_cast<uint16_t>((65536 + box / 2) / box)) {}
    uint16_t half;
    uint16_t reciprocal;
};

// The blur loops are written once against a set of lanes: `PIXELS` pixels side by side, each
// channel widened to 16 bits (`start` sets the sums to the rounding term, `add` adds pixels,
// `slide` adds the entering pixels and takes off the leaving ones, `store` divides and writes).
// The horizontal box runs over a band of `PIXELS` rows turned on its side (`turn` makes a square
// of `PIXELS` columns into lane sets, `turnBack` undoes it), so both directions slide the box
// across lanes that never depend on each other.
//
// One pixel a lane set, in plain integers (two 32-bit lanes in each word: blue and red, green and
// alpha; no lane carries into the next): for images narrower than a vector and for targets
// without one.
struct OnePixel {
    static constexpr int PIXELS = 1;
    struct Sums {
        uint64_t br, ga;
    };
    struct Divider {
        explicit Divider(const Division& d) : half(d.half | (uint64_t{d.half} << 32)), reciprocal(d.reciprocal) {}
        uint64_t half;
        uint64_t reciprocal;
    };
    static Sums spread(uint32_t p) {
        return {(p & 0xFF) | (uint64_t{(p >> 16) & 0xFF} << 32), ((p >> 8) & 0xFF) | (uint64_t{p >> 24} << 32)};
    }
    static void start(Sums& s, const Divider& d) { s.br = s.ga = d.half; }
    static void add(Sums& s, const uint32_t* p) {
        const Sums c = spread(*p);
        s.br += c.br;
        s.ga += c.ga;
    }
    static void slide(Sums& s, const uint32_t* entering, const uint32_t* leaving) {
        const Sums in = spread(*entering), out = spread(*leaving);
        s.br += in.br - out.br;
        s.ga += in.ga - out.ga;
    }
    static void store(uint32_t* p, const Sums& s, const Divider& d) {
        const uint64_t br = s.br * d.reciprocal;
        const uint64_t ga = s.ga * d.reciprocal;
        *p = static_cast<uint32_t>(((br >> 16) & 0xFF) | ((br >> 32) & 0xFF0000) | ((ga >> 8) & 0xFF00) |
                                   ((ga >> 24) & 0xFF000000));
    }
    static void turn(const uint32_t* const (&rows)[1], int x, uint32_t* sideways) { *sideways = rows[0][x]; }
    static void turnBack(const uint32_t* sideways, uint32_t* const (&rows)[1], int x) { rows[0][x] = *sideways; }
};

#if defined(__SSE2__)

// Four pixels in two SSE2 registers of 8 x uint16.
struct Sse2 {
    static constexpr int PIXELS = 4;
    struct Sums {
        __m128i lo, hi;
    };
    struct Divider {
        explicit Divider(const Division& d)
            : half(_mm_set1_epi16(static_cast<short>(d.half))), reciprocal(_mm_set1_epi16(static_cast<short>(d.reciprocal))) {}
        __m128i half, reciprocal;
    };
    static void start(Sums& s, const Divider& d) { s.lo = s.hi = d.half; }
    static void add(Sums& s, const uint32_t* p) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        s.lo = _mm_add_epi16(s.lo, _mm_unpacklo_epi8(v, _mm_setzero_si128()));
        s.hi = _mm_add_epi16(s.hi, _mm_unpackhi_epi8(v, _mm_setzero_si128()));
    }
    static void slide(Sums& s, const uint32_t* entering, const uint32_t* leaving) {
        add(s, entering);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaving));
        s.lo = _mm_sub_epi16(s.lo, _mm_unpacklo_epi8(v, _mm_setzero_si128()));
        s.hi = _mm_sub_epi16(s.hi, _mm_unpackhi_epi8(v, _mm_setzero_si128()));
    }
    static void store(uint32_t* p, const Sums& s, const Divider& d) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                         _mm_packus_epi16(_mm_mulhi_epu16(s.lo, d.reciprocal), _mm_mulhi_epu16(s.hi, d.reciprocal)));
    }
    static void turn(const uint32_t* const (&rows)[4], int x, uint32_t* sideways) {
        __m128i r[4];
        for (int i = 0; i < 4; ++i) r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[i] + x));
        transpose(r);
        for (int i = 0; i < 4; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(sideways + i * 4), r[i]);
    }
    static void turnBack(const uint32_t* sideways, uint32_t* const (&rows)[4], int x) {
        __m128i r[4];
        for (int i = 0; i < 4; ++i) r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sideways + i * 4));
        transpose(r);
        for (int i = 0; i < 4; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[i] + x), r[i]);
    }
    static void transpose(__m128i (&r)[4]) {
        const __m128i t0 = _mm_unpacklo_epi32(r[0], r[1]), t1 = _mm_unpacklo_epi32(r[2], r[3]);
        const __m128i t2 = _mm_unpackhi_epi32(r[0], r[1]), t3 = _mm_unpackhi_epi32(r[2], r[3]);
        r[0] = _mm_unpacklo_epi64(t0, t1);
        r[1] = _mm_unpackhi_epi64(t0, t1);
        r[2] = _mm_unpacklo_epi64(t2, t3);
        r[3] = _mm_unpackhi_epi64(t2, t3);
    }
};

// Eight pixels in two AVX2 registers of 16 x uint16, for processors that have them (chosen as
// the blur starts). The unpacking and packing work within each 128-bit half, so the pixels
// come back in the order they were loaded. Code outside the AVX2 functions allocates these
// registers' structs and would align them to 16 bytes only, hence the explicit alignment.
#define RT_AVX2 __attribute__((target("avx2")))

struct Avx2 {
    static constexpr int PIXELS = 8;
    struct alignas(32) Sums {
        __m256i lo, hi;
    };
    struct alignas(32) Divider {
        RT_AVX2 explicit Divider(const Division& d)
            : half(_mm256_set1_epi16(static_cast<short>(d.half))),
              reciprocal(_mm256_set1_epi16(static_cast<short>(d.reciprocal))) {}
        __m256i half, reciprocal;
    };
    RT_AVX2 static void start(Sums& s, const Divider& d) { s.lo = s.hi = d.half; }
    RT_AVX2 static void add(Sums& s, const uint32_t* p) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        s.lo = _mm256_add_epi16(s.lo, _mm256_unpacklo_epi8(v, _mm256_setzero_si256()));
        s.hi = _mm256_add_epi16(s.hi, _mm256_unpackhi_epi8(v, _mm256_setzero_si256()));
    }
    // Each entering byte paired with its leaving one, and the pair multiplied by (1, -1).
    RT_AVX2 static void slide(Sums& s, const uint32_t* entering, const uint32_t* leaving) {
        const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(entering));
        const __m256i out = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(leaving));
        const __m256i plusMinus = _mm256_set1_epi16(static_cast<short>(0xFF01));
        s.lo = _mm256_add_epi16(s.lo, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(in, out), plusMinus));
        s.hi = _mm256_add_epi16(s.hi, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(in, out), plusMinus));
    }
    RT_AVX2 static void store(uint32_t* p, const Sums& s, const Divider& d) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_packus_epi16(_mm256_mulhi_epu16(s.lo, d.reciprocal),
                                                                               _mm256_mulhi_epu16(s.hi, d.reciprocal)));
    }
    RT_AVX2 static void turn(const uint32_t* const (&rows)[8], int x, uint32_t* sideways) {
        __m256i r[8];
        for (int i = 0; i < 8; ++i) r[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[i] + x));
        transpose(r);
        for (int i = 0; i < 8; ++i) _mm256_storeu_si256(reinterpret_cast<__m256i*>(sideways + i * 8), r[i]);
    }
    RT_AVX2 static void turnBack(const uint32_t* sideways, uint32_t* const (&rows)[8], int x) {
        __m256i r[8];
        for (int i = 0; i < 8; ++i) r[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sideways + i * 8));
        transpose(r);
        for (int i = 0; i < 8; ++i) _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows[i] + x), r[i]);
    }
    RT_AVX2 static void transpose(__m256i (&r)[8]) {
        __m256i t[8];
        for (int i = 0; i < 8; i += 2) {
            t[i] = _mm256_unpacklo_epi32(r[i], r[i + 1]);
            t[i + 1] = _mm256_unpackhi_epi32(r[i], r[i + 1]);
        }
        // Columns c and c + 4 of rows 0-3 in r[c], of rows 4-7 in r[c + 4] (one in each half).
        for (int i = 0; i < 8; i += 4) {
            r[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
            r[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
            r[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
            r[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
        }
        for (int c = 0; c < 4; ++c) {
            t[c] = _mm256_permute2x128_si256(r[c], r[c + 4], 0x20);
            t[c + 4] = _mm256_permute2x128_si256(r[c], r[c + 4], 0x31);
        }
        for (int i = 0; i < 8; ++i) r[i] = t[i];
    }
};

#endif

// An even box cannot be centred: alternate passes lean left and right so the image stays put.
struct Reach {
    Reach(int box, int pass) : before((box % 2 == 0 && pass % 2 == 1) ? box / 2 - 1 : box / 2), after(box - 1 - before) {}
    int before;
    int after;
};

struct Image {
    uint8_t* data;
    int width;
    int height;
    int stride;
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride); }
};

// Where the `i`th group of `pixels` columns starts: the last group ends at the right edge and
// may overlap the one before it, which then computes the same pixels twice.
inline int groupAt(int i, int width, int pixels) { return std::min(i * pixels, width - pixels); }
inline int groups(int width, int pixels) { return (width + pixels - 1) / pixels; }

// What one blur needs besides the image, made once for all its passes.
template <class Lanes>
struct Scratch {
    static constexpr int N = Lanes::PIXELS;
    // The ring holds the rows a band of the vertical box spans and the band made ahead of them.
    Scratch(int width, int boxX, int boxY)
        : ringRows(boxY + 2 * N),
          columns(static_cast<size_t>(width + boxX) * N),
          blurred(static_cast<size_t>(width) * N),
          ring(boxY > 1 ? static_cast<size_t>(ringRows) * width : 0),
          transparent(width),
          discarded(width),
          sums(groups(width, N)) {}
    int ringRows;
    std::vector<uint32_t> columns;      // a band of rows on its side, between transparent columns
    std::vector<uint32_t> blurred;      // that band blurred, still on its side
    std::vector<uint32_t> ring;         // the rows the vertical box spans, blurred across
    std::vector<uint32_t> transparent;  // a row beyond the image's edge
    std::vector<uint32_t> discarded;    // where the rows past the bottom of the last band go
    std::vector<typename Lanes::Sums> sums;
};

// The horizontal box over the band of rows `from` (one image row or the transparent row each),
// written to `to`: the band is turned so that each of its columns is one lane set, slid over
// once, and turned back. Lane set c holds column c - before - 1, so the box ending at column
// x + after takes in lane set x + box and lets go of lane set x.
template <class Lanes>
[[gnu::always_inline]] inline void blurBand(const uint32_t* const (&from)[Lanes::PIXELS], uint32_t* const (&to)[Lanes::PIXELS],
                                            int width, int box, const Reach& reach, const typename Lanes::Divider& divider,
                                            Scratch<Lanes>& scratch) {
    constexpr int N = Lanes::PIXELS;
    uint32_t* const columns = scratch.columns.data();
    uint32_t* const inside = columns + static_cast<size_t>(reach.before + 1) * N;
    uint32_t* const blurred = scratch.blurred.data();
    for (int i = 0, count = groups(width, N); i < count; ++i) {
        const int x = groupAt(i, width, N);
        Lanes::turn(from, x, inside + static_cast<size_t>(x) * N);
    }
    typename Lanes::Sums sum;
    Lanes::start(sum, divider);
    for (int c = 0; c < box; ++c) Lanes::add(sum, columns + static_cast<size_t>(c) * N);
    for (int x = 0; x < width; ++x) {
        Lanes::slide(sum, columns + static_cast<size_t>(x + box) * N, columns + static_cast<size_t>(x) * N);
        Lanes::store(blurred + static_cast<size_t>(x) * N, sum, divider);
    }
    for (int i = 0, count = groups(width, N); i < count; ++i) {
        const int x = groupAt(i, width, N);
        Lanes::turnBack(blurred + static_cast<size_t>(x) * N, to, x);
    }
}

// One pass: the horizontal box, then the vertical one over its result. The vertical box walks
// down the image with one running sum per column, a band of rows at a time; the rows it spans
// are blurred across into a ring just ahead of it, so the image is read and written once.
template <class Lanes>
[[gnu::always_inline]] inline void blurPass(const Image& image, int boxX, int boxY, int pass, Scratch<Lanes>& scratch) {
    constexpr int N = Lanes::PIXELS;
    const int width = image.width, height = image.height;
    const Reach across(boxX, pass), down(boxY, pass);
    const typename Lanes::Divider acrossDivider(Division{boxX}), downDivider(Division{boxY});
    const uint32_t* const transparent = scratch.transparent.data();
    if (boxX > 1) {
        // Only the transparent columns at either side need clearing: a band fills the rest.
        std::fill(scratch.columns.begin(), scratch.columns.begin() + static_cast<ptrdiff_t>(across.before + 1) * N, 0);
        std::fill(scratch.columns.end() - static_cast<ptrdiff_t>(across.after) * N, scratch.columns.end(), 0);
    }
    // The band of rows from `y` blurred across, or the rows themselves when there is no
    // horizontal box, to `to(row)`.
    auto acrossBand = [&](int y, auto to) __attribute__((always_inline)) {
        const uint32_t* from[N];
        uint32_t* into[N];
        for (int r = 0; r < N; ++r) {
            from[r] = y + r < height ? image.row(y + r) : transparent;
            into[r] = y + r < height ? to(y + r) : scratch.discarded.data();
        }
        if (boxX > 1) {
            blurBand<Lanes>(from, into, width, boxX, across, acrossDivider, scratch);
        } else {
            for (int r = 0; r < N && y + r < height; ++r)
                std::memcpy(into[r], from[r], static_cast<size_t>(width) * sizeof(uint32_t));
        }
    };
    if (boxY <= 1) {
        for (int y = 0; y < height; y += N) acrossBand(y, [&](int row) { return image.row(row); });
        return;
    }
    auto ringRow = [&](int row) { return &scratch.ring[static_cast<size_t>(row % scratch.ringRows) * width]; };
    auto spanned = [&](int row) -> const uint32_t* { return row >= 0 && row < height ? ringRow(row) : transparent; };
    int made = 0;  // rows in the ring so far
    auto makeUpTo = [&](int rows) __attribute__((always_inline)) {
        for (; made < std::min(rows, height); made += N) acrossBand(made, ringRow);
    };
    makeUpTo(down.after);
    for (int i = 0, count = groups(width, N); i < count; ++i) {
        const int x = groupAt(i, width, N);
        Lanes::start(scratch.sums[i], downDivider);
        for (int y = 0; y < std::min(down.after, height); ++y) Lanes::add(scratch.sums[i], ringRow(y) + x);
    }
    for (int y = 0; y < height; y += N) {
        const int rows = std::min(N, height - y);
        makeUpTo(y + rows + down.after);
        const uint32_t* entering[N];
        const uint32_t* leaving[N];
        uint32_t* out[N];
        for (int r = 0; r < rows; ++r) {
            entering[r] = spanned(y + r + down.after);
            leaving[r] = spanned(y + r - 1 - down.before);
            out[r] = image.row(y + r);
        }
        for (int i = 0, count = groups(width, N); i < count; ++i) {
            const int x = groupAt(i, width, N);
            typename Lanes::Sums sum = scratch.sums[i];
            for (int r = 0; r < rows; ++r) {
                Lanes::slide(sum, entering[r] + x, leaving[r] + x);
                Lanes::store(out[r] + x, sum, downDivider);
            }
            scratch.sums[i] = sum;
        }
    }
}

template <class Lanes>
[[gnu::always_inline]] inline void blurWith(const Image& image, int boxX, int boxY, int passes) {
    Scratch<Lanes> scratch(image.width, boxX, boxY);
    for (int pass = 0; pass < passes; ++pass) blurPass<Lanes>(image, boxX, boxY, pass, scratch);
}

#if defined(__SSE2__)
// The loops are inlined here, so they are compiled for AVX2 together with the lane functions.
RT_AVX2 void blurWithAvx2(const Image& image, int boxX, int boxY, int passes) { blurWith<Avx2>(image, boxX, boxY, passes); }
#endif

void blurImage(const Image& image, int boxX, int boxY, int passes) {
#if defined(__SSE2__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && image.width >= Avx2::PIXELS) return blurWithAvx2(image, boxX, boxY, passes);
    if (image.width >= Sse2::PIXELS) return blurWith<Sse2>(image, boxX, boxY, passes);
#endif
    blurWith<OnePixel>(image, boxX, boxY, passes);
}

}  // namespace

int blurPadding(int box, int passes) { return box > 1 ? passes * (std::min(box, MAX_BOX) / 2) : 0; }

void boxBlur(cairo_surface_t* surface, int boxX, int boxY, int passes) {
    boxX = std::clamp(boxX, 1, MAX_BOX);
    boxY = std::clamp(boxY, 1, MAX_BOX);
    if ((boxX <= 1 && boxY <= 1) || passes <= 0) return;
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const Image image{data, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                      cairo_image_surface_get_stride(surface)};
    if (!data || image.width == 0 || image.height == 0) return;
    blurImage(image, boxX, boxY, passes);
    cairo_surface_mark_dirty(surface);
}

}  // namespace rt
