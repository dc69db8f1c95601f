// The window's icon, drawn from the asset library without a window.
#include <string>

#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/platform/sdl/WindowIcon.h"

namespace rt {
namespace {

std::shared_ptr<Library> libraryWith(const std::string& symbols) {
    return Library::loadFromText(R"({"symbols": {)" + symbols + "}}", MUNYARI_TEST_DIR, "icon.json");
}

uint32_t pixel(const IconImage& icon, int x, int y) { return icon.pixels[static_cast<size_t>(y) * icon.size + x]; }

class WindowIconTest : public ::testing::Test {
protected:
    WindowIconTest() : runtime(platform, 480, 854, 30) {}
    HeadlessPlatform platform;
    Runtime runtime;
};

// A tall red bar, half see-through at its top: centred, its height filling the square but for
// the margin, and its colour kept apart from its alpha.
TEST_F(WindowIconTest, TheSymbolIsCentredAndFitsTheSquareWithStraightAlpha) {
    const auto lib = libraryWith(R"("WindowIcon": {"type": "shape", "parts": [
        {"rect": [10, 20, 50, 50], "color": "#FF0000", "alpha": 0.5},
        {"rect": [10, 70, 50, 50], "color": "#FF0000"}]})");
    const auto icon = WindowIcon::render(*lib, 100);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->size, 100);
    ASSERT_EQ(icon->pixels.size(), 10000u);
    EXPECT_EQ(pixel(*icon, 50, 75), 0xFFFF0000u) << "the opaque half";
    const uint32_t half = pixel(*icon, 50, 25);
    EXPECT_NEAR(double(half >> 24), 128, 1) << "the see-through half";
    EXPECT_EQ(half & 0xFFFFFFu, 0xFF0000u) << "its colour is not darkened by its alpha";
    EXPECT_EQ(pixel(*icon, 50, 2), 0u) << "the margin above";
    EXPECT_NE(pixel(*icon, 50, 5) >> 24, 0u) << "the top of the bar";
    EXPECT_NE(pixel(*icon, 50, 94) >> 24, 0u) << "the bottom of the bar";
    EXPECT_EQ(pixel(*icon, 50, 97), 0u) << "the margin below";
    EXPECT_EQ(pixel(*icon, 26, 50), 0u) << "left of the bar, which is half as wide as it is tall";
    EXPECT_EQ(pixel(*icon, 74, 50), 0u) << "right of the bar";
    EXPECT_NE(pixel(*icon, 27, 50) >> 24, 0u);
}

TEST_F(WindowIconTest, NoIconWithoutTheSymbolOrWithAnEmptyOne) {
    EXPECT_FALSE(WindowIcon::render(*libraryWith(R"("Other": {"type": "shape", "parts": []})"), 64));
    EXPECT_FALSE(WindowIcon::render(*libraryWith(R"("WindowIcon": {"type": "shape", "parts": []})"), 64));
}

// The shipped library's icon (the capsule machine) is a picture with a clear frame around it.
TEST_F(WindowIconTest, TheGameHasAnIcon) {
    const auto lib = Library::load(std::string(MUNYARI_ASSET_DIR) + "/library.json");
    const auto icon = WindowIcon::render(*lib, 64);
    ASSERT_TRUE(icon);
    int opaque = 0;
    for (uint32_t p : icon->pixels) opaque += (p >> 24) == 0xFF;
    EXPECT_GT(opaque, 64 * 64 / 4) << "a picture, not a speck";
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(pixel(*icon, i, 0) >> 24, 0u) << "top edge, x " << i;
        EXPECT_EQ(pixel(*icon, 0, i) >> 24, 0u) << "left edge, y " << i;
    }
}

}  // namespace
}  // namespace rt
