#include "runtime/render/TurnedPaint.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// cairo paints a turned bitmap through pixman: the pattern's matrix is rounded to 16.16 fixed
// point, nudged so it agrees with the exact matrix at the centre of the painted area, and every
// device pixel's centre is mapped through it to the nearest bitmap pixel; that pixel is then
// blended OVER the target (times the solid alpha first, if any) with pixman's rounding. To give
// the same bytes this file repeats each of those steps, in cairo's own order of arithmetic, and
// only the pixel loop is its own: one pass per row over the pixels the bitmap lands on.

namespace rt {

namespace {

// pixman's limit for a matrix entry: differences of entries must fit 16.16 as well.
constexpr double LARGEST_ENTRY = 32767;
// Device and bitmap coordinates are kept inside this, well within what the compositor's 16-bit
// and 16.16 checks accept (beyond, it may paint nothing: cairo is left to it).
constexpr int COORDINATE_LIMIT = 30000;
// cairo widens a nearest-pixel source by this, not knowing which way a half rounds.
constexpr double NEAREST_FUDGE = 0.004;
// cairo's tolerance for a unit scale (one 24.8 fixed unit).
constexpr double SCALING_EPSILON = 1.0 / 256;
// The largest bitmap side pixman samples.
constexpr int LARGEST_BITMAP = 0x7ffe;

// cairo's double to 16.16: to nearest, halves to even (callers keep |d| below 32768).
int64_t toFixed(double d) { return static_cast<int64_t>(std::nearbyint(d * 65536.0)); }

bool fits32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// One row of pixman's affine transform applied to a 16.16 point, rounded as pixman rounds
// (the whole parts exactly, the fractions summed and rounded once).
int64_t transformed(int64_t a, int64_t b, int64_t c, int64_t x, int64_t y) {
    const int64_t whole = a * (x >> 16) + b * (y >> 16) + c;
    const int64_t fraction = a * (x & 0xffff) + b * (y & 0xffff);
    return whole + ((fraction + 0x8000) >> 16);
}

int64_t floorDiv(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}
int64_t ceilDiv(int64_t n, int64_t d) { return -floorDiv(-n, d); }

// The k in [0, count) for which start + k * step lies in [low, high].
std::pair<int, int> stepsWithin(int64_t start, int64_t step, int64_t low, int64_t high, int count) {
    int64_t first = 0;
    int64_t last = count - 1;
    if (step == 0) {
        if (start < low || start > high) return {0, 0};
    } else if (step > 0) {
        first = std::max(first, ceilDiv(low - start, step));
        last = std::min(last, floorDiv(high - start, step));
    } else {
        first = std::max(first, ceilDiv(high - start, step));
        last = std::min(last, floorDiv(low - start, step));
    }
    if (last < first) return {0, 0};
    return {static_cast<int>(first), static_cast<int>(last + 1)};
}

struct Image {
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool opaque = false;  // RGB24: the fourth byte is not alpha

    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride); }
};

std::optional<Image> imageOf(cairo_surface_t* s) {
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return std::nullopt;
    const cairo_format_t format = cairo_image_surface_get_format(s);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
    Image image{cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                cairo_image_surface_get_stride(s), format == CAIRO_FORMAT_RGB24};
    if (!image.data || image.width <= 0 || image.height <= 0) return std::nullopt;
    return image;
}

// A surface's device offset when it is whole pixels and unscaled (a group's is).
std::optional<std::pair<int, int>> wholeDeviceOffset(cairo_surface_t* s) {
    double sx = 0, sy = 0, x = 0, y = 0;
    cairo_surface_get_device_scale(s, &sx, &sy);
    cairo_surface_get_device_offset(s, &x, &y);
    if (sx != 1 || sy != 1 || x != std::floor(x) || y != std::floor(y) || std::abs(x) > COORDINATE_LIMIT ||
        std::abs(y) > COORDINATE_LIMIT)
        return std::nullopt;
    return std::pair{static_cast<int>(x), static_cast<int>(y)};
}

// The matrix cairo samples the bitmap with, target pixels to bitmap pixels, composed as cairo
// composes it (the inverse of the user matrix, then the target's device offset) so every
// rounding is the same. None when cairo_set_matrix would keep an inverse of its own (the
// matrix is already set) or would fail.
std::optional<cairo_matrix_t> patternMatrix(cairo_t* cr, const Matrix& toDevice, std::pair<int, int> offset) {
    cairo_matrix_t user;
    cairo_matrix_init(&user, toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.tx, toDevice.ty);
    cairo_matrix_t current;
    cairo_get_matrix(cr, &current);
    if (std::memcmp(&current, &user, sizeof user) == 0) return std::nullopt;
    cairo_matrix_t inverse = user;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    // The source pattern's own matrix: the bitmap placed at (0, 0).
    cairo_matrix_t pattern;
    cairo_matrix_init_translate(&pattern, -0.0, -0.0);
    cairo_matrix_multiply(&pattern, &inverse, &pattern);
    if (offset.first != 0 || offset.second != 0) {
        cairo_matrix_t fromDevice;
        cairo_matrix_init_translate(&fromDevice, -static_cast<double>(offset.first),
                                    -static_cast<double>(offset.second));
        cairo_matrix_multiply(&pattern, &fromDevice, &pattern);
    }
    return pattern;
}

// The bounding box of a rectangle through `m`, corner by corner as cairo computes it.
void boundingBox(const cairo_matrix_t& m, double& x1, double& y1, double& x2, double& y2) {
    double xs[4] = {x1, x2, x1, x2};
    double ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
    x1 = *std::min_element(xs, xs + 4);
    x2 = *std::max_element(xs, xs + 4);
    y1 = *std::min_element(ys, ys + 4);
    y2 = *std::max_element(ys, ys + 4);
}

bool withinLimit(double v) { return std::abs(v) <= COORDINATE_LIMIT; }

// The target pixels cairo takes the bitmap to cover: its outline through the inverse of the
// pattern matrix, widened by the nearest-pixel fudge, each edge rounded to the nearest pixel.
std::optional<PixelRect> sourceExtents(const cairo_matrix_t& pattern, const Image& bitmap) {
    cairo_matrix_t inverse = pattern;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    double x1 = -NEAREST_FUDGE, y1 = -NEAREST_FUDGE;
    double x2 = bitmap.width + NEAREST_FUDGE, y2 = bitmap.height + NEAREST_FUDGE;
    boundingBox(inverse, x1, y1, x2, y2);
    if (!withinLimit(x1) || !withinLimit(x2) || !withinLimit(y1) || !withinLimit(y2)) return std::nullopt;
    const auto round = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    return PixelRect{round(x1), round(y1), round(x2), round(y2)};
}

// The bitmap pixels cairo expects the centres of `area`'s pixels to sample (it paints a single
// such pixel as a solid colour).
PixelRect sampledArea(const cairo_matrix_t& pattern, const PixelRect& area) {
    double x1 = area.x0 + 0.5, y1 = area.y0 + 0.5;
    double x2 = x1 + (area.width() - 1), y2 = y1 + (area.height() - 1);
    boundingBox(pattern, x1, y1, x2, y2);
    const int left = static_cast<int>(std::floor(x1 - NEAREST_FUDGE));
    const int top = static_cast<int>(std::floor(y1 - NEAREST_FUDGE));
    return {left, top, static_cast<int>(std::floor(x2 + NEAREST_FUDGE)) + 1,
            static_cast<int>(std::floor(y2 + NEAREST_FUDGE)) + 1};
}

// The clip as whole rectangles in the target's pixels (without a clip, the target's own);
// none when cairo cannot list it so.
std::optional<std::vector<PixelRect>> clipRectangles(cairo_t* cr, std::pair<int, int> offset) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    std::optional<std::vector<PixelRect>> rects;
    if (list->status == CAIRO_STATUS_SUCCESS) {
        rects.emplace();
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            const int x = static_cast<int>(std::lround(r.x)) + offset.first;
            const int y = static_cast<int>(std::lround(r.y)) + offset.second;
            rects->push_back(
                {x, y, x + static_cast<int>(std::lround(r.width)), y + static_cast<int>(std::lround(r.height))});
        }
    }
    cairo_rectangle_list_destroy(list);
    return rects;
}

bool hasUnityScale(const cairo_matrix_t& m) {
    const double det = m.xx * m.yy - m.yx * m.xy;
    if (!(std::abs(det * det - 1.0) < SCALING_EPSILON)) return false;
    return (std::abs(m.xy) < SCALING_EPSILON && std::abs(m.yx) < SCALING_EPSILON) ||
           (std::abs(m.xx) < SCALING_EPSILON && std::abs(m.yy) < SCALING_EPSILON);
}

// cairo keeps both the whole-pixel offset and the transform's translation small: of the
// translation as it is and the fixed points of the matrix with one added to or taken from each
// diagonal entry, it takes the one whose larger coordinate is smallest, rounded down.
std::pair<double, double> spreadTranslation(const cairo_matrix_t& m) {
    double tx = m.x0, ty = m.y0;
    double norm = std::max(std::abs(tx), std::abs(ty));
    for (int i = -1; i < 2; i += 2) {
        for (int j = -1; j < 2; j += 2) {
            double den = (m.xx + i) * (m.yy + j) - m.xy * m.yx;
            if (std::abs(den) < DBL_EPSILON) continue;
            double x = m.y0 * m.xy - m.x0 * (m.yy + j);
            double y = m.x0 * m.yx - m.y0 * (m.xx + i);
            den = 1 / den;
            x *= den;
            y *= den;
            const double candidate = std::max(std::abs(x), std::abs(y));
            if (norm > candidate) {
                norm = candidate;
                tx = x;
                ty = y;
            }
        }
    }
    return {std::floor(tx), std::floor(ty)};
}

// Where the compositor takes each target pixel from: the pattern matrix in 16.16 after a
// whole-pixel offset. The centre of target pixel (px, py) samples bitmap pixel
// ((x - 1) >> 16, (y - 1) >> 16) of (x, y) = at(px, py).
struct SampleMap {
    int64_t xx = 0, xy = 0, x0 = 0, yx = 0, yy = 0, y0 = 0;
    int offsetX = 0, offsetY = 0;

    std::pair<int64_t, int64_t> atFixed(int64_t x, int64_t y) const {
        return {transformed(xx, xy, x0, x, y), transformed(yx, yy, y0, x, y)};
    }
    std::pair<int64_t, int64_t> at(int px, int py) const {
        const int64_t half = 1 << 15;
        return atFixed((static_cast<int64_t>(px + offsetX) << 16) + half,
                       (static_cast<int64_t>(py + offsetY) << 16) + half);
    }

    // cairo moves the translation so the rounded transform agrees with the exact one at
    // (xc, yc), refining up to five times; rounding the entries would otherwise drift the
    // samples across a large translation.
    bool agreeAt(const cairo_matrix_t& exact, double xc, double yc) {
        cairo_matrix_t inverse = exact;
        if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return true;
        for (int i = 0; i < 5; ++i) {
            const auto [fx, fy] = atFixed(toFixed(xc), toFixed(yc));
            if (!fits32(fx) || !fits32(fy)) return true;
            double x = static_cast<double>(fx) / 65536.0;
            double y = static_cast<double>(fy) / 65536.0;
            cairo_matrix_transform_point(&inverse, &x, &y);
            x -= xc;
            y -= yc;
            cairo_matrix_transform_distance(&exact, &x, &y);
            if (!withinLimit(x) || !withinLimit(y)) return false;
            const int64_t dx = toFixed(x), dy = toFixed(y);
            x0 -= dx;
            y0 -= dy;
            if (dx == 0 && dy == 0) break;
        }
        return fits32(x0) && fits32(y0);
    }
};

std::optional<SampleMap> sampleMapFor(const cairo_matrix_t& pattern, const PixelRect& painted) {
    cairo_matrix_t m = pattern;
    SampleMap map;
    if (m.x0 != 0.0 || m.y0 != 0.0) {
        const auto [tx, ty] = spreadTranslation(m);
        if (!withinLimit(tx) || !withinLimit(ty)) return std::nullopt;
        map.offsetX = static_cast<int>(-tx);
        map.offsetY = static_cast<int>(-ty);
        cairo_matrix_translate(&m, tx, ty);
    }
    for (const double e : {m.xx, m.xy, m.x0, m.yx, m.yy, m.y0})
        if (!(std::abs(e) <= LARGEST_ENTRY)) return std::nullopt;
    map.xx = toFixed(m.xx);
    map.xy = toFixed(m.xy);
    map.x0 = toFixed(m.x0);
    map.yx = toFixed(m.yx);
    map.yy = toFixed(m.yy);
    map.y0 = toFixed(m.y0);
    // The centre of the painted area's extents: with a clip of several rectangles, of all of them.
    const double xc = painted.x0 + painted.width() / 2.;
    const double yc = painted.y0 + painted.height() / 2.;
    if (!hasUnityScale(m) && !map.agreeAt(m, xc, yc)) return std::nullopt;
    // A scale or a quarter turn in fixed point takes pixman's own fast paths.
    if ((map.xy == 0 && map.yx == 0) || (map.xx == 0 && map.yy == 0)) return std::nullopt;
    return map;
}

// Whether every sample of `area` (and a pixel around it) stays where the compositor's fixed
// point holds it, as its own checks require before it paints anything.
bool staysInRange(const SampleMap& map, const PixelRect& area) {
    if (!withinLimit(area.x0 + map.offsetX - 1.0) || !withinLimit(area.x1 + map.offsetX + 1.0) ||
        !withinLimit(area.y0 + map.offsetY - 1.0) || !withinLimit(area.y1 + map.offsetY + 1.0))
        return false;
    const int64_t limit = static_cast<int64_t>(COORDINATE_LIMIT) << 16;
    for (const int px : {area.x0 - 1, area.x1 + 1}) {
        for (const int py : {area.y0 - 1, area.y1 + 1}) {
            const auto [x, y] = map.at(px, py);
            if (std::abs(x) > limit || std::abs(y) > limit) return false;
        }
    }
    return true;
}

// ---- blending, with pixman's rounding -------------------------------------------------------

// Each byte of `x` times `a` / 255, rounded as pixman rounds: t = x * a + 128; (t + t / 256) / 256.
inline uint32_t multiplied(uint32_t x, uint32_t a) {
    uint32_t rb = (x & 0x00ff00ff) * a + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    uint32_t ag = ((x >> 8) & 0x00ff00ff) * a + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00ff00ff)) & 0xff00ff00;
    return rb | ag;
}

// Byte-wise sum, each byte held at 255.
inline uint32_t addedSaturating(uint32_t x, uint32_t y) {
    uint32_t rb = (x & 0x00ff00ff) + (y & 0x00ff00ff);
    uint32_t ag = ((x >> 8) & 0x00ff00ff) + ((y >> 8) & 0x00ff00ff);
    const uint32_t rbOver = rb & 0x01000100, agOver = ag & 0x01000100;
    rb = (rb | (rbOver - (rbOver >> 8))) & 0x00ff00ff;
    ag = (ag | (agOver - (agOver >> 8))) & 0x00ff00ff;
    return rb | (ag << 8);
}

// How source pixels reach the target: RGB24 bitmaps read as opaque, then times the solid alpha
// when there is one (as pixman's IN with a solid mask), then OVER.
template <bool OpaqueSource, bool Masked>
struct Blend {
    uint32_t mask = 255;

    uint32_t source(uint32_t s) const {
        if (OpaqueSource) s |= 0xff000000u;
        if (Masked) s = multiplied(s, mask);
        return s;
    }
    void one(uint32_t* d, uint32_t raw) const {
        const uint32_t s = source(raw);
        if (s == 0) return;
        const uint32_t a = s >> 24;
        *d = a == 255 ? s : addedSaturating(s, multiplied(*d, 255 - a));
    }

#if defined(__SSE2__)
    // The same on four pixels, 16 bits a channel: (t * 257) >> 16 equals (t + t / 256) / 256
    // for every product that occurs.
    static __m128i times(__m128i x, __m128i a) {
        return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(x, a), _mm_set1_epi16(0x80)), _mm_set1_epi16(0x101));
    }
    static __m128i alphas(__m128i wide) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }
    // Source pixels that leave the target as it is (zero bytes are transparent, not black).
    static bool transparent(__m128i raw) {
        return !OpaqueSource && _mm_movemask_epi8(_mm_cmpeq_epi32(raw, _mm_setzero_si128())) == 0xffff;
    }
    void four(uint32_t* d, __m128i s) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
        if (OpaqueSource) s = _mm_or_si128(s, alphaBytes);
        if (Masked) {
            const __m128i m = _mm_set1_epi16(static_cast<short>(mask));
            s = _mm_packus_epi16(times(_mm_unpacklo_epi8(s, zero), m), times(_mm_unpackhi_epi8(s, zero), m));
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) return;
        if (!Masked &&
            (OpaqueSource || _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), alphaBytes)) == 0xffff)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
            return;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i full = _mm_set1_epi16(0xff);
        const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
        const __m128i dLo = times(_mm_unpacklo_epi8(dst, zero), _mm_xor_si128(alphas(sLo), full));
        const __m128i dHi = times(_mm_unpackhi_epi8(dst, zero), _mm_xor_si128(alphas(sHi), full));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_adds_epu8(s, _mm_packus_epi16(dLo, dHi)));
    }
#endif
};

// Source pixels in row order: a run of neighbours in one bitmap row, stepped through the map
// pixel by pixel, or one solid colour.
struct RunFetch {
    const uint32_t* p;
    uint32_t one() { return *p++; }
#if defined(__SSE2__)
    __m128i four() {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        p += 4;
        return v;
    }
#endif
};

struct StepFetch {
    const Image& bitmap;
    int32_t x, y;
    int32_t stepX, stepY;
    uint32_t one() {
        const uint32_t v = bitmap.row((y - 1) >> 16)[(x - 1) >> 16];
        x += stepX;
        y += stepY;
        return v;
    }
#if defined(__SSE2__)
    __m128i four() {
        const uint32_t a = one(), b = one(), c = one();
        return _mm_setr_epi32(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(one()));
    }
#endif
};

struct SolidFetch {
    uint32_t v;
    uint32_t one() const { return v; }
#if defined(__SSE2__)
    __m128i four() const { return _mm_set1_epi32(static_cast<int>(v)); }
#endif
};

template <class B, class F>
void blendRow(const B& blend, uint32_t* d, int n, F&& fetch) {
#if defined(__SSE2__)
    // Eight at a time: the transparent margins of a bitmap pass quickly.
    for (; n >= 8; n -= 8, d += 8) {
        const __m128i first = fetch.four(), second = fetch.four();
        if (blend.transparent(_mm_or_si128(first, second))) continue;
        blend.four(d, first);
        blend.four(d + 4, second);
    }
    for (; n >= 4; n -= 4, d += 4) blend.four(d, fetch.four());
#endif
    for (; n > 0; --n, ++d) blend.one(d, fetch.one());
}

// Paints the turned bitmap over `region` of the target.
template <bool OpaqueSource, bool Masked>
class TurnedRows {
public:
    TurnedRows(const Image& target, const Image& bitmap, const SampleMap& map, uint32_t mask)
        : target_(target), bitmap_(bitmap), map_(map), blend_{mask},
          // Near an unscaled small turn, neighbours come from neighbouring bitmap pixels for
          // long stretches: those are read as runs.
          runs_(std::abs(map.xx - 65536) * 16 <= 65536 && std::abs(map.yx) * 16 <= 65536) {}

    void paint(const PixelRect& r) const {
        for (int py = r.y0; py < r.y1; ++py) paintRow(py, r.x0, r.width());
    }

private:
    void paintRow(int py, int px, int count) const {
        const auto [x, y] = map_.at(px, py);
        // Only where the sample falls inside the bitmap: 1 <= x <= width * 65536, the same for y.
        const auto [fromX, toX] = stepsWithin(x, map_.xx, 1, static_cast<int64_t>(bitmap_.width) << 16, count);
        const auto [first, last] =
            stepsWithin(y + fromX * map_.yx, map_.yx, 1, static_cast<int64_t>(bitmap_.height) << 16, toX - fromX);
        const int begin = fromX + first, end = fromX + last;
        if (begin >= end) return;
        uint32_t* d = target_.row(py) + px + begin;
        const auto sx = static_cast<int32_t>(x + begin * map_.xx), sy = static_cast<int32_t>(y + begin * map_.yx);
        if (runs_)
            paintRuns(d, end - begin, sx, sy);
        else
            blendRow(blend_, d, end - begin,
                     StepFetch{bitmap_, sx, sy, static_cast<int32_t>(map_.xx), static_cast<int32_t>(map_.yx)});
    }

    void paintRuns(uint32_t* d, int n, int32_t x, int32_t y) const {
        while (n > 0) {
            const int run = std::min(n, runLength(x, y));
            blendRow(blend_, d, run, RunFetch{bitmap_.row((y - 1) >> 16) + ((x - 1) >> 16)});
            d += run;
            n -= run;
            x += static_cast<int32_t>(run * map_.xx);
            y += static_cast<int32_t>(run * map_.yx);
        }
    }

    // How many pixels from a sample at (x, y) take consecutive pixels of one bitmap row.
    // (Fractions and steps are below 65536 here: 32-bit division, the cheap kind.)
    int runLength(int32_t x, int32_t y) const {
        const uint32_t fx = static_cast<uint32_t>(x - 1) & 0xffff, fy = static_cast<uint32_t>(y - 1) & 0xffff;
        const auto xx = static_cast<int32_t>(map_.xx), yx = static_cast<int32_t>(map_.yx);
        uint32_t n = INT32_MAX;
        if (xx < 65536) n = std::min(n, fx / static_cast<uint32_t>(65536 - xx) + 1);
        if (xx > 65536) n = std::min(n, (65535 - fx) / static_cast<uint32_t>(xx - 65536) + 1);
        if (yx > 0) n = std::min(n, (65535 - fy) / static_cast<uint32_t>(yx) + 1);
        if (yx < 0) n = std::min(n, fy / static_cast<uint32_t>(-yx) + 1);
        return static_cast<int>(n);
    }

    const Image& target_;
    const Image& bitmap_;
    const SampleMap& map_;
    Blend<OpaqueSource, Masked> blend_;
    bool runs_;
};

template <bool OpaqueSource, bool Masked>
void paintTurned(const Image& target, const Image& bitmap, const SampleMap& map, uint32_t mask,
                 const std::vector<PixelRect>& region) {
    const TurnedRows<OpaqueSource, Masked> rows(target, bitmap, map, mask);
    for (const PixelRect& r : region) rows.paint(r);
}

template <bool Masked>
void paintSolid(const Image& target, uint32_t colour, uint32_t mask, const std::vector<PixelRect>& region) {
    const Blend<false, Masked> blend{mask};
    for (const PixelRect& r : region)
        for (int py = r.y0; py < r.y1; ++py) blendRow(blend, target.row(py) + r.x0, r.width(), SolidFetch{colour});
}

// Calls `paint` with the pixel loop's options as types, so each combination is compiled on its own.
template <class Paint>
void withPixelLoop(bool opaqueSource, bool masked, Paint&& paint) {
    const std::true_type yes;
    const std::false_type no;
    if (opaqueSource && masked)
        paint(yes, yes);
    else if (opaqueSource)
        paint(yes, no);
    else if (masked)
        paint(no, yes);
    else
        paint(no, no);
}

// The 8-bit solid alpha cairo composites with: none at (nearly) 1, and 0 when it paints nothing.
struct SolidAlpha {
    bool masked = false;
    uint32_t mask = 255;
};
std::optional<SolidAlpha> solidAlphaOf(double alpha) {
    if (std::isnan(alpha)) return std::nullopt;
    if (alpha >= 65280.0 / 65535.0) return SolidAlpha{};
    if (alpha <= 0) return SolidAlpha{true, 0};
    return SolidAlpha{true, static_cast<uint32_t>(static_cast<uint16_t>(alpha * 65535.0 + 0.5)) >> 8};
}

// The pixels cairo paints: the clip within the target and the bitmap's extents, and the
// extents of those, which decide cairo's centre.
struct Painted {
    std::vector<PixelRect> region;
    PixelRect extents;
};
Painted paintedArea(const std::vector<PixelRect>& clip, const PixelRect& target, const PixelRect& source) {
    PixelRect clipExtents;
    for (const PixelRect& r : clip) clipExtents = clipExtents.united(r);
    const PixelRect bounded = target.intersected(clipExtents).intersected(source);
    Painted painted;
    if (bounded.isEmpty()) return painted;
    for (const PixelRect& r : clip) {
        const PixelRect inside = r.intersected(bounded);
        if (inside.isEmpty()) continue;
        painted.region.push_back(inside);
        painted.extents = painted.extents.united(inside);
    }
    return painted;
}

}  // namespace

bool paintTurnedNearest(cairo_t* cr, cairo_surface_t* bitmap, const Matrix& toDevice, double alpha) {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
    cairo_surface_t* targetSurface = cairo_get_group_target(cr);
    if (targetSurface == bitmap) return false;
    const std::optional<Image> target = imageOf(targetSurface);
    const std::optional<Image> source = imageOf(bitmap);
    const std::optional<std::pair<int, int>> offset = wholeDeviceOffset(targetSurface);
    const std::optional<std::pair<int, int>> bitmapOffset = wholeDeviceOffset(bitmap);
    const std::optional<SolidAlpha> solidAlpha = solidAlphaOf(alpha);
    if (!target || !source || !offset || !solidAlpha || bitmapOffset != std::pair{0, 0} ||
        source->width > LARGEST_BITMAP || source->height > LARGEST_BITMAP || target->width > COORDINATE_LIMIT ||
        target->height > COORDINATE_LIMIT)
        return false;
    const std::optional<cairo_matrix_t> pattern = patternMatrix(cr, toDevice, *offset);
    // An unturned map takes cairo's simpler paths (a copy, a scale).
    if (!pattern || (pattern->xy == 0 && pattern->yx == 0)) return false;
    const std::optional<std::vector<PixelRect>> clip = clipRectangles(cr, *offset);
    const std::optional<PixelRect> extents = sourceExtents(*pattern, *source);
    if (!clip || !extents) return false;
    if (solidAlpha->mask == 0) return true;

    const Painted painted = paintedArea(*clip, {0, 0, target->width, target->height}, *extents);
    if (painted.region.empty()) return true;
    const PixelRect sample = sampledArea(*pattern, painted.extents);
    const bool solid = sample.width() == 1 && sample.height() == 1;
    std::optional<SampleMap> map;
    if (!solid) {
        map = sampleMapFor(*pattern, painted.extents);
        if (!map || !staysInRange(*map, painted.extents)) return false;
    }

    cairo_surface_flush(targetSurface);
    const uint32_t mask = solidAlpha->mask;
    if (solid) {
        // Where all of the area samples one bitmap pixel, cairo paints it as a solid colour (and
        // nothing for a pixel off the bitmap or a transparent one).
        if (PixelRect{0, 0, source->width, source->height}.contains(sample)) {
            uint32_t colour = source->row(sample.y0)[sample.x0];
            if (source->opaque) colour |= 0xff000000u;
            if (colour >> 24 != 0)
                withPixelLoop(false, solidAlpha->masked, [&](auto, auto masked) {
                    paintSolid<decltype(masked)::value>(*target, colour, mask, painted.region);
                });
        }
    } else {
        withPixelLoop(source->opaque, solidAlpha->masked, [&](auto opaque, auto masked) {
            paintTurned<decltype(opaque)::value, decltype(masked)::value>(*target, *source, *map, mask, painted.region);
        });
    }
    const PixelRect& e = painted.extents;
    cairo_surface_mark_dirty_rectangle(targetSurface, e.x0 - offset->first, e.y0 - offset->second, e.width(),
                                       e.height());
    return true;
}

}  // namespace rt
