#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "runtime/render/Blur.h"

namespace rt {
namespace {

// An ARGB32 image in memory with `padding` spare pixels at the end of every row, which a blur
// must leave alone.
struct Image {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> bytes;

    Image(int w, int h, int padding) : width(w), height(h), stride((w + padding) * 4), bytes(static_cast<size_t>(stride) * h, 0xA5) {}
    uint8_t* at(int x, int y) { return &bytes[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4]; }
};

enum class Content { NOISE, PATCHES, WHITE };

// Premultiplied pixels: no colour channel above the alpha.
void fill(Image& image, Content content, std::mt19937& random) {
    auto pixel = [&](uint8_t* p) {
        const uint8_t alpha = static_cast<uint8_t>(random() % 256);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(random() % (alpha + 1));
        p[3] = alpha;
    };
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (content == Content::WHITE)
                std::fill_n(image.at(x, y), 4, 0xFF);
            else
                pixel(image.at(x, y));
        }
    if (content != Content::PATCHES) return;
    // Flat rectangles over the noise: opaque, translucent and transparent ones.
    for (int patch = 0; patch < 4; ++patch) {
        uint8_t colour[4];
        pixel(colour);
        if (patch == 0) std::fill_n(colour, 4, 0xFF);
        if (patch == 1) std::fill_n(colour, 4, 0);
        const int x0 = static_cast<int>(random() % image.width), y0 = static_cast<int>(random() % image.height);
        const int x1 = std::min(image.width, x0 + 1 + static_cast<int>(random() % image.width));
        const int y1 = std::min(image.height, y0 + 1 + static_cast<int>(random() % image.height));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) std::copy_n(colour, 4, image.at(x, y));
    }
}

// The plain definition, one output channel at a time: the sum of the box's pixels (those outside
// the image count as transparent) divided by the box width through a 16-bit reciprocal, rounded
// half up. An even box cannot be centred, so it leans one pixel left on even passes and right on
// odd ones.
void blurAxis(Image& image, int box, int pass, bool horizontally) {
    const int before = (box % 2 == 0 && pass % 2 == 1) ? box / 2 - 1 : box / 2;
    const int after = box - 1 - before;
    const int reciprocal = (65536 + box / 2) / box;
    Image source = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int d = -before; d <= after; ++d) {
                    const int sx = horizontally ? x + d : x, sy = horizontally ? y : y + d;
                    if (sx >= 0 && sx < image.width && sy >= 0 && sy < image.height) sum += source.at(sx, sy)[c];
                }
                image.at(x, y)[c] = static_cast<uint8_t>(((sum + box / 2) * reciprocal) >> 16);
            }
}

void referenceBlur(Image& image, int boxX, int boxY, int passes) {
    boxX = std::min(boxX, 255);
    boxY = std::min(boxY, 255);
    for (int pass = 0; pass < passes; ++pass) {
        if (boxX > 1) blurAxis(image, boxX, pass, true);
        if (boxY > 1) blurAxis(image, boxY, pass, false);
    }
}

void blurred(Image& image, int boxX, int boxY, int passes) {
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(image.bytes.data(), CAIRO_FORMAT_ARGB32, image.width, image.height, image.stride);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    boxBlur(surface, boxX, boxY, passes);
    cairo_surface_destroy(surface);
}

struct Case {
    int width, height, padding, boxX, boxY, passes;
    Content content;
};

std::string describe(const Case& c) {
    std::ostringstream s;
    s << c.width << " x " << c.height << " (+" << c.padding << " px a row), box " << c.boxX << " x " << c.boxY << ", "
      << c.passes << " passes, content " << static_cast<int>(c.content);
    return s.str();
}

// Every image size up to 17 x 17 (narrower than most boxes, narrower than a vector of pixels,
// and the tails after whole vectors), a sweep of every box width, and large images whose rows
// and columns run far past the box.
std::vector<Case> cases() {
    std::vector<Case> all;
    const int boxes[][2] = {{2, 2}, {3, 3}, {5, 1}, {1, 4}, {20, 20}, {7, 12}, {255, 255}, {16, 9}, {254, 3}, {6, 255}, {11, 10}};
    int k = 0;
    for (int w = 1; w <= 17; ++w)
        for (int h = 1; h <= 17; ++h, ++k) {
            const auto& box = boxes[k % std::size(boxes)];
            all.push_back({w, h, k / 9 % 3 * 2, box[0], box[1], 1 + k % 3, static_cast<Content>(k / 3 % 3)});
        }
    for (int box = 1; box <= 255; ++box) {
        all.push_back({23, 6, box % 2, box, 2 + box % 5, 1 + box % 3, Content::WHITE});
        all.push_back({6, 23, 1, 1 + box % 4, box, 1 + box % 3, Content::NOISE});
    }
    const std::vector<Case> large = {
        {1000, 37, 0, 20, 20, 2, Content::PATCHES},  {1000, 37, 3, 255, 254, 3, Content::NOISE},
        {37, 1000, 1, 2, 255, 2, Content::PATCHES},  {1000, 37, 5, 1, 40, 3, Content::NOISE},
        {1000, 37, 2, 41, 1, 1, Content::PATCHES},   {480, 300, 0, 10, 10, 2, Content::PATCHES},
        {301, 299, 7, 64, 33, 3, Content::WHITE},    {259, 261, 1, 256, 400, 2, Content::NOISE},
        {300, 40, 0, 8, 8, 0, Content::NOISE},
    };
    all.insert(all.end(), large.begin(), large.end());
    return all;
}

TEST(BoxBlur, MatchesThePlainDefinitionByteForByte) {
    std::mt19937 random(20240611);
    for (const Case& c : cases()) {
        Image image(c.width, c.height, c.padding);
        fill(image, c.content, random);
        Image expected = image;
        referenceBlur(expected, c.boxX, c.boxY, c.passes);
        blurred(image, c.boxX, c.boxY, c.passes);
        const auto [got, want] = std::mismatch(image.bytes.begin(), image.bytes.end(), expected.bytes.begin());
        if (got == image.bytes.end()) continue;
        const size_t offset = static_cast<size_t>(got - image.bytes.begin());
        ADD_FAILURE() << describe(c) << ": byte " << offset % 4 << " of pixel (" << offset % image.stride / 4 << ", "
                      << offset / image.stride << ") is " << int{*got} << ", not " << int{*want};
    }
}

}  // namespace
}  // namespace rt
