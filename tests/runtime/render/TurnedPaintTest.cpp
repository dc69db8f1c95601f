#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/render/TurnedPaint.h"

namespace rt {
namespace {

// A small generator of our own, so the table is the same with every standard library.
class Seeded {
public:
    explicit Seeded(uint64_t seed) : state_(seed) {}
    uint32_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    int between(int low, int high) { return low + static_cast<int>(next() % static_cast<uint32_t>(high - low + 1)); }
    double between(double low, double high) { return low + (high - low) * (next() / 4294967296.0); }

private:
    uint64_t state_;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Blocks of transparent, opaque and translucent premultiplied colour, with single pixels of
// each mixed in; for RGB24 any bytes, the unused one too.
Surface picture(cairo_format_t format, int width, int height, Seeded& rng) {
    Surface s(cairo_image_surface_create(format, width, height));
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const int block = rng.between(2, 9);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const int kind = rng.between(0, 7) == 0 ? rng.between(0, 2) : (x / block + y / block) % 3;
            if (format == CAIRO_FORMAT_RGB24) {
                row[x] = rng.next();
                continue;
            }
            const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint32_t>(rng.between(1, 254));
            const auto channel = [&] { return static_cast<uint32_t>(rng.between(0, static_cast<int>(a))); };
            row[x] = a << 24 | channel() << 16 | channel() << 8 | channel();
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

struct PaintCase {
    cairo_format_t target;
    int targetWidth, targetHeight;
    cairo_format_t bitmap;
    int bitmapWidth, bitmapHeight;
    double degrees, scale, x, y;
    double alpha;
    int clipRectangles;  // 0: no clip
    enum class Group { None, Painted, Fresh, Colour } group;
    uint64_t seed;
};

std::ostream& operator<<(std::ostream& os, const PaintCase& c) {
    const auto name = [](cairo_format_t f) { return f == CAIRO_FORMAT_RGB24 ? "RGB24" : "ARGB32"; };
    return os << name(c.bitmap) << " " << c.bitmapWidth << "x" << c.bitmapHeight << " turned " << c.degrees
              << " scaled " << c.scale << " at " << c.x << "," << c.y << " alpha " << c.alpha << " onto "
              << name(c.target) << " " << c.targetWidth << "x" << c.targetHeight << ", " << c.clipRectangles
              << " clip rectangles, group " << static_cast<int>(c.group) << ", seed " << c.seed;
}

using Paint = std::function<bool(cairo_t*, cairo_surface_t*, const Matrix&, double)>;

// The painter the renderer used before: cairo's nearest-pixel paint through the matrix.
bool paintWithCairo(cairo_t* cr, cairo_surface_t* bitmap, const Matrix& m, double alpha) {
    const cairo_matrix_t c{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_save(cr);
    cairo_set_matrix(cr, &c);
    cairo_set_source_surface(cr, bitmap, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

std::vector<unsigned char> bytesOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    return {data, data + static_cast<size_t>(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s)};
}

// The bytes `paint` leaves where it draws (inside a group, the group's), the scene built the
// same from the case's seed every time; `handled` is what `paint` answered.
std::vector<unsigned char> painted(const PaintCase& c, const Paint& paint, bool& handled) {
    Seeded rng(c.seed);
    const Surface target = picture(c.target, c.targetWidth, c.targetHeight, rng);
    const Surface bitmap = picture(c.bitmap, c.bitmapWidth, c.bitmapHeight, rng);
    cairo_t* cr = cairo_create(target.get());
    cairo_translate(cr, 3, 2);  // a user matrix of the caller's, which the paint replaces
    if (c.clipRectangles > 0) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        // Partly outside the target at times, never wholly.
        for (int i = 0; i < c.clipRectangles; ++i) {
            const int x = rng.between(-20, c.targetWidth - 1), y = rng.between(-20, c.targetHeight - 1);
            cairo_rectangle(cr, x, y, rng.between(std::max(1, 1 - x), c.targetWidth / 2 + 22),
                            rng.between(std::max(1, 1 - y), c.targetHeight / 2 + 22));
        }
        cairo_restore(cr);
        cairo_clip(cr);
    }
    if (c.group != PaintCase::Group::None) {
        cairo_push_group_with_content(cr, c.group == PaintCase::Group::Colour ? CAIRO_CONTENT_COLOR
                                                                              : CAIRO_CONTENT_COLOR_ALPHA);
        if (c.group != PaintCase::Group::Fresh) {
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_set_source_surface(cr, target.get(), 0, 0);
            cairo_paint_with_alpha(cr, 0.6);
            cairo_restore(cr);
        }
    }
    handled = paint(cr, bitmap.get(), Matrix::fromTransform(c.x, c.y, c.scale, c.scale, c.degrees), c.alpha);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    std::vector<unsigned char> bytes = bytesOf(cairo_get_group_target(cr));
    if (c.group != PaintCase::Group::None) cairo_pattern_destroy(cairo_pop_group(cr));
    cairo_destroy(cr);
    return bytes;
}

// Every combination that can round differently: small turns (a sway) and large ones, scales,
// sub-pixel, large and off-target placements, solid alphas (0.004 is the smallest cairo does
// not skip), no clip, one rectangle and several (partly outside), both target formats, groups
// with a device offset, bitmaps of both formats down to a single pixel or row.
std::vector<PaintCase> turnedCases() {
    const double degrees[] = {0.01, -0.01, 0.4, -0.9, 1.2, -1.5, 1.5, 3, -3, 30, 89.9, 135};
    const double scales[] = {1, 1, 1, 0.4, 0.73, 1.6, 2.2};
    const double alphas[] = {1, 0.5, 0.004};
    const int clips[] = {0, 1, 2, 5, 12};
    const PaintCase::Group groups[] = {PaintCase::Group::None, PaintCase::Group::None, PaintCase::Group::Painted,
                                       PaintCase::Group::Fresh, PaintCase::Group::Colour};
    const int bitmapSizes[][2] = {{1, 1}, {1, 23}, {17, 1}, {31, 45}, {120, 170}, {250, 370}};
    std::vector<PaintCase> cases;
    Seeded rng(20240607);
    // Turns, scales and clips cycle (periods 12, 7 and 5 meet every combination); the rest is drawn.
    for (int i = 0; i < 360; ++i) {
        const bool frame = rng.between(0, 9) == 0;  // now and then the whole 480 x 854 frame
        const int width = frame ? 480 : rng.between(24, 200), height = frame ? 854 : rng.between(24, 200);
        const auto& size = bitmapSizes[rng.between(0, 5)];
        double x = rng.between(0.0, double(width)), y = rng.between(0.0, double(height));
        const int placement = rng.between(0, 9);
        if (placement < 3) x = rng.between(-150.0, 0.0);                   // partly off the target
        if (placement == 3) x = std::round(x), y = std::round(y) + 0.5;    // on a pixel edge
        if (placement == 4) x = rng.between(2000.0, 3000.0);               // entirely off it
        const auto oneIn = [&rng](int n) { return rng.between(1, n) == 1 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32; };
        const cairo_format_t target = oneIn(2), bitmap = oneIn(3);
        cases.push_back({target, width, height, bitmap, size[0], size[1], degrees[i % 12], scales[i % 7], x, y,
                         alphas[rng.between(0, 2)], clips[i % 5], groups[rng.between(0, 4)], rng.next() + 1ULL});
    }
    return cases;
}

TEST(TurnedPaint, GivesCairosBytes) {
    for (const PaintCase& c : turnedCases()) {
        SCOPED_TRACE(::testing::Message() << c);
        bool handled = false;
        const std::vector<unsigned char> expected = painted(c, paintWithCairo, handled);
        const std::vector<unsigned char> actual = painted(c, paintTurnedNearest, handled);
        EXPECT_TRUE(handled);
        EXPECT_TRUE(expected == actual);
    }
}

// Damage redraws are compared with whole redraws: a clip that holds all the turned bitmap
// covers leaves the bytes the same. (A clip cutting through it moves cairo's centre, and the
// table above shows the bytes still follow cairo's.)
TEST(TurnedPaint, ClipHoldingTheBitmapChangesNoByte) {
    for (const int rectangles : {1, 2, 7}) {
        const PaintCase whole{CAIRO_FORMAT_ARGB32, 480, 854, CAIRO_FORMAT_ARGB32, 250, 370, 1.2, 1, 115.3, 300.6, 1,
                              0, PaintCase::Group::None, 99};
        bool handled = false;
        const std::vector<unsigned char> expected = painted(whole, paintTurnedNearest, handled);
        const Paint clippedAround = [rectangles](cairo_t* cr, cairo_surface_t* bitmap, const Matrix& m, double alpha) {
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, 100, 290, 290, 390);  // the whole footprint, and more
            for (int i = 1; i < rectangles; ++i) cairo_rectangle(cr, 20 + 60 * i, 100 + 90 * i, 40, 300);
            cairo_restore(cr);
            cairo_clip(cr);
            return paintTurnedNearest(cr, bitmap, m, alpha);
        };
        const std::vector<unsigned char> clipped = painted(whole, clippedAround, handled);
        EXPECT_TRUE(handled) << rectangles;
        // Pixels outside the clip are the scene's own in both: compare everything.
        EXPECT_TRUE(expected == clipped) << rectangles << " rectangles";
    }
}

// Where all of the painted area samples one bitmap pixel cairo paints that pixel as a solid
// colour, picked through the exact matrix rather than the rounded one. Without the centre
// correction (a unit scale) the two part ways far from the bitmap's origin: a one-pixel damage
// there must take cairo's pixel. The pixels of the bitmap all differ.
TEST(TurnedPaint, OnePixelFarOutTakesCairosPixel) {
    struct Case {
        double cosine, sine, x, y;
        int px, py;
    };
    const Case cases[] = {
        {0.99999756519166827, 0.0022067194509292208, -413.36614391937246, -1091.7239504977076, 418, 780},
        {0.99999402082569122, 0.0034580793610186032, -380.27161331815705, -397.58950679774125, 190, 246},
        {0.99999952983581786, 0.00096970518365761479, -1499.9812064884181, -979.33808445130387, 389, 144},
        {0.99999750038015855, -0.0022358965617562624, -1349.1595281401931, -1098.4386235821958, 171, 534},
        {0.99999931983486778, -0.0011663317717412469, -574.57927772926212, -534.17095769016646, 316, 394},
    };
    const Surface bitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1900, 1900));
    cairo_surface_flush(bitmap.get());
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(bitmap.get()));
    for (uint32_t i = 0; i < 1900u * 1900u; ++i) pixels[i] = 0xff000000u | ((i * 2654435761u) >> 8);
    cairo_surface_mark_dirty(bitmap.get());
    for (const Case& c : cases) {
        std::vector<unsigned char> results[2];
        for (int ours = 0; ours < 2; ++ours) {
            const Surface target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 854));
            cairo_t* cr = cairo_create(target.get());
            cairo_rectangle(cr, c.px, c.py, 1, 1);
            cairo_clip(cr);
            const Matrix m{c.cosine, c.sine, -c.sine, c.cosine, c.x, c.y};
            if (ours)
                EXPECT_TRUE(paintTurnedNearest(cr, bitmap.get(), m, 1)) << c.px << "," << c.py;
            else
                paintWithCairo(cr, bitmap.get(), m, 1);
            cairo_destroy(cr);
            results[ours] = bytesOf(target.get());
        }
        EXPECT_TRUE(results[0] == results[1]) << "at " << c.px << "," << c.py;
    }
}

// Anything it does not do the way cairo does is left to cairo, untouched.
TEST(TurnedPaint, LeavesWhatItDoesNotHandleToCairo) {
    struct Case {
        const char* what;
        std::function<Surface()> target;
        std::function<Surface()> bitmap;
        std::function<void(cairo_t*)> prepare;
        Matrix matrix;
        double alpha;
    };
    const auto image = [](cairo_format_t f, int w, int h) {
        return [=] {
            if (f == CAIRO_FORMAT_ARGB32) {
                Seeded rng(7);
                return picture(f, w, h, rng);
            }
            Surface s(cairo_image_surface_create(f, w, h));
            cairo_t* cr = cairo_create(s.get());
            cairo_set_source_rgba(cr, 0.2, 0.6, 0.4, 0.7);
            cairo_paint(cr);
            cairo_destroy(cr);
            return s;
        };
    };
    const auto argb = image(CAIRO_FORMAT_ARGB32, 60, 50);
    const Matrix turned = Matrix::fromTransform(20.3, 5.7, 1, 1, 12);
    const auto nothing = [](cairo_t*) {};
    const std::vector<Case> cases = {
        {"another operator", argb, argb, [](cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_ADD); }, turned, 1},
        {"a clip that is not whole pixels", argb, argb,
         [](cairo_t* cr) {
             cairo_rectangle(cr, 2.5, 3, 30, 30);
             cairo_clip(cr);
         },
         turned, 1},
        {"a round clip", argb, argb,
         [](cairo_t* cr) {
             cairo_arc(cr, 30, 25, 20, 0, 2 * M_PI);
             cairo_clip(cr);
         },
         turned, 1},
        {"an A8 target", image(CAIRO_FORMAT_A8, 60, 50), argb, nothing, turned, 1},
        {"an RGB16 target", image(CAIRO_FORMAT_RGB16_565, 60, 50), argb, nothing, turned, 1},
        {"an A8 bitmap", argb, image(CAIRO_FORMAT_A8, 20, 20), nothing, turned, 1},
        {"a bitmap that is not an image", argb,
         [] { return Surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr)); }, nothing, turned,
         1},
        {"a scaled target", argb, argb, [](cairo_t* cr) { cairo_surface_set_device_scale(cairo_get_target(cr), 2, 2); },
         turned, 1},
        {"a moved bitmap", argb, [] {
             Seeded rng(3);
             Surface s = picture(CAIRO_FORMAT_ARGB32, 20, 20, rng);
             cairo_surface_set_device_offset(s.get(), 4, 0);
             return s;
         },
         nothing, turned, 1},
        {"no turn", argb, argb, nothing, Matrix::translation(3.5, 2.25), 1},
        {"a scale alone", argb, argb, nothing, Matrix::scaling(1.5, 0.5), 1},
        {"a quarter turn", argb, argb, nothing, Matrix::fromTransform(40, 3, 1, 1, 90), 1},
        {"the matrix already set", argb, argb,
         [turned](cairo_t* cr) {
             const cairo_matrix_t m{turned.a, turned.b, turned.c, turned.d, turned.tx, turned.ty};
             cairo_set_matrix(cr, &m);
         },
         turned, 1},
        {"a placement beyond the fixed point's reach", argb, argb, nothing, Matrix::fromTransform(40000, 3, 1, 1, 12),
         1},
        {"an alpha that is not a number", argb, argb, nothing, turned, std::nan("")},
    };
    for (const Case& c : cases) {
        const Surface target = c.target();
        const Surface bitmap = c.bitmap();
        cairo_t* cr = cairo_create(target.get());
        c.prepare(cr);
        cairo_matrix_t before;
        cairo_get_matrix(cr, &before);
        const std::vector<unsigned char> untouched = bytesOf(target.get());
        EXPECT_FALSE(paintTurnedNearest(cr, bitmap.get(), c.matrix, c.alpha)) << c.what;
        EXPECT_TRUE(bytesOf(target.get()) == untouched) << c.what;
        cairo_matrix_t after;
        cairo_get_matrix(cr, &after);
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << c.what;
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << c.what;
        cairo_destroy(cr);
    }
}

}  // namespace
}  // namespace rt
