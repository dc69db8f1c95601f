#include "runtime/render/Blur.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

namespace {

// Box sums fit 16 bits per channel (255 * 255 < 65536), and the division by the box width is a
// multiply by a 16-bit reciprocal: ((sum + box / 2) * reciprocal) >> 16.
constexpr int MAX_BOX = 255;

struct Divider {
    explicit Divider(int box)
        : half(static_cast<uint16_t>(box / 2)), reciprocal(static_cast<uint16_t>((65536 + box / 2) / box)) {}
    uint16_t half;
    uint16_t reciprocal;
};

// One pixel's four channels, widened so they can be summed: the blur loops are written once
// against this, with SSE2 where the target has it.
#if defined(__SSE2__)

struct Channels {
    __m128i v = _mm_setzero_si128();  // 4 x uint16 in the low half
};

inline Channels spread(uint32_t p) {
    return {_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128())};
}
inline void add(Channels& s, const Channels& c) { s.v = _mm_add_epi16(s.v, c.v); }
inline void subtract(Channels& s, const Channels& c) { s.v = _mm_sub_epi16(s.v, c.v); }
inline uint32_t divide(const Channels& sum, const Divider& d) {
    const __m128i q = _mm_mulhi_epu16(_mm_add_epi16(sum.v, _mm_set1_epi16(static_cast<short>(d.half))),
                                      _mm_set1_epi16(static_cast<short>(d.reciprocal)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(q, q)));
}

#else

// Two 32-bit lanes in each word (blue and red, green and alpha): no lane carries into the next.
struct Channels {
    uint64_t br = 0;
    uint64_t ga = 0;
};

inline Channels spread(uint32_t p) {
    return {(p & 0xFF) | (uint64_t{(p >> 16) & 0xFF} << 32), ((p >> 8) & 0xFF) | (uint64_t{p >> 24} << 32)};
}
inline void add(Channels& s, const Channels& c) {
    s.br += c.br;
    s.ga += c.ga;
}
inline void subtract(Channels& s, const Channels& c) {
    s.br -= c.br;
    s.ga -= c.ga;
}
inline uint32_t divide(const Channels& sum, const Divider& d) {
    const uint64_t half = d.half | (uint64_t{d.half} << 32);
    const uint64_t br = (sum.br + half) * d.reciprocal;
    const uint64_t ga = (sum.ga + half) * d.reciprocal;
    return static_cast<uint32_t>(((br >> 16) & 0xFF) | ((br >> 32) & 0xFF0000) | ((ga >> 8) & 0xFF00) |
                                 ((ga >> 24) & 0xFF000000));
}

#endif

// An even box cannot be centred: alternate passes lean left and right so the image stays put.
struct Reach {
    Reach(int box, int pass) : before((box % 2 == 0 && pass % 2 == 1) ? box / 2 - 1 : box / 2), after(box - 1 - before) {}
    int before;
    int after;
};

uint32_t* rowAt(uint8_t* data, int stride, int y) { return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride); }

void blurHorizontally(uint8_t* data, int width, int height, int stride, int box, int pass) {
    const Divider divider(box);
    const Reach reach(box, pass);
    std::vector<uint32_t> line(width);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = rowAt(data, stride, y);
        std::memcpy(line.data(), row, line.size() * sizeof(uint32_t));
        Channels sum;
        for (int x = 0; x < reach.after && x < width; ++x) add(sum, spread(line[x]));
        for (int x = 0; x < width; ++x) {
            if (x + reach.after < width) add(sum, spread(line[x + reach.after]));
            row[x] = divide(sum, divider);
            if (x >= reach.before) subtract(sum, spread(line[x - reach.before]));
        }
    }
}

// Walks down the rows with one running sum per column, so the inner loop runs along memory.
// A row is overwritten once blurred; its original stays in a ring of the last `before + 1`
// rows until it leaves the box.
void blurVertically(uint8_t* data, int width, int height, int stride, int box, int pass) {
    const Divider divider(box);
    const Reach reach(box, pass);
    const int ringRows = reach.before + 1;
    std::vector<Channels> sums(width);
    std::vector<uint32_t> ring(static_cast<size_t>(width) * ringRows);
    for (int y = 0; y < reach.after && y < height; ++y) {
        const uint32_t* row = rowAt(data, stride, y);
        for (int x = 0; x < width; ++x) add(sums[x], spread(row[x]));
    }
    for (int y = 0; y < height; ++y) {
        uint32_t* row = rowAt(data, stride, y);
        std::memcpy(&ring[static_cast<size_t>(y % ringRows) * width], row, static_cast<size_t>(width) * sizeof(uint32_t));
        const uint32_t* leaving = &ring[static_cast<size_t>((y - reach.before + ringRows) % ringRows) * width];
        const bool leaves = y >= reach.before;
        if (y + reach.after < height) {
            const uint32_t* entering = rowAt(data, stride, y + reach.after);
            for (int x = 0; x < width; ++x) add(sums[x], spread(entering[x]));
        }
        for (int x = 0; x < width; ++x) {
            row[x] = divide(sums[x], divider);
            if (leaves) subtract(sums[x], spread(leaving[x]));
        }
    }
}

}  // namespace

int blurPadding(int box, int passes) { return box > 1 ? passes * (std::min(box, MAX_BOX) / 2) : 0; }

void boxBlur(cairo_surface_t* surface, int boxX, int boxY, int passes) {
    boxX = std::min(boxX, MAX_BOX);
    boxY = std::min(boxY, MAX_BOX);
    if ((boxX <= 1 && boxY <= 1) || passes <= 0) return;
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data || width == 0 || height == 0) return;
    for (int pass = 0; pass < passes; ++pass) {
        if (boxX > 1) blurHorizontally(data, width, height, stride, boxX, pass);
        if (boxY > 1) blurVertically(data, width, height, stride, boxY, pass);
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace rt
