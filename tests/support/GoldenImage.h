#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "runtime/display/Bitmap.h"

namespace testsupport {

// Pictures compared with committed golden images: a pixel matches when every channel differs by
// at most 8, and at least 99.5% of the pixels must match. On failure the actual picture and a
// diff (mismatches in red over a faded expected picture) go to MUNYARI_TEST_OUTPUT_DIR.
struct GoldenImage {
    static constexpr int TOLERANCE = 8;
    static constexpr double MIN_MATCHING = 0.995;

    // Set MUNYARI_UPDATE_GOLDEN to write the actual pictures as the new golden ones.
    static bool updating() { return std::getenv("MUNYARI_UPDATE_GOLDEN") != nullptr; }

    static uint32_t pixel(const rt::BitmapData& image, int x, int y) {
        const unsigned char* row =
            cairo_image_surface_get_data(image.surface()) + y * cairo_image_surface_get_stride(image.surface());
        return reinterpret_cast<const uint32_t*>(row)[x];
    }

    static bool channelsNear(uint32_t p, uint32_t q) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((p >> shift) & 0xFF), b = static_cast<int>((q >> shift) & 0xFF);
            if (std::abs(a - b) > TOLERANCE) return false;
        }
        return true;
    }

    // Empty when `actual` matches the golden picture at `goldenPath`; otherwise what is wrong
    // (and the failure pictures are written under `name`).
    static std::string compare(const rt::BitmapData& actual, const std::string& goldenPath, const std::string& name) {
        if (!std::filesystem::exists(goldenPath)) return goldenPath + " is missing (MUNYARI_UPDATE_GOLDEN=1 writes it)";
        const auto expected = rt::BitmapData::fromPng(goldenPath);
        if (expected->width() != actual.width() || expected->height() != actual.height()) {
            std::ostringstream out;
            out << "size " << actual.width() << "x" << actual.height() << ", golden " << expected->width() << "x"
                << expected->height();
            return out.str();
        }
        cairo_surface_flush(actual.surface());
        cairo_surface_flush(expected->surface());
        long matching = 0;
        const long total = static_cast<long>(actual.width()) * actual.height();
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) matching += channelsNear(pixel(actual, x, y), pixel(*expected, x, y));
        if (static_cast<double>(matching) / total >= MIN_MATCHING) return {};
        writeFailureImages(name, actual, *expected);
        std::ostringstream out;
        out << (total - matching) << " of " << total << " pixels differ by more than " << TOLERANCE
            << "; actual and diff images are in " << MUNYARI_TEST_OUTPUT_DIR;
        return out.str();
    }

private:
    static void writeFailureImages(const std::string& name, const rt::BitmapData& actual, const rt::BitmapData& expected) {
        const std::filesystem::path dir = MUNYARI_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(dir);
        actual.writePng((dir / (name + ".actual.png")).string());
        rt::BitmapData diff(actual.width(), actual.height());
        cairo_surface_flush(diff.surface());
        for (int y = 0; y < actual.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(diff.surface()) +
                                                    y * cairo_image_surface_get_stride(diff.surface()));
            for (int x = 0; x < actual.width(); ++x) {
                const uint32_t e = pixel(expected, x, y);
                const uint32_t grey = ((((e >> 16) & 0xFF) + ((e >> 8) & 0xFF) + (e & 0xFF)) / 3) / 4 + 190;
                row[x] = channelsNear(pixel(actual, x, y), e) ? (0xFF000000 | grey << 16 | grey << 8 | grey) : 0xFFFF0000;
            }
        }
        cairo_surface_mark_dirty(diff.surface());
        diff.writePng((dir / (name + ".diff.png")).string());
    }
};

}  // namespace testsupport
