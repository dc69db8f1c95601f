#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../render/PixelProbe.h"
#include "runtime/display/Bitmap.h"
#include "runtime/platform/Log.h"
#include "runtime/services/DesktopShareService.h"
#include "runtime/services/LocalAnalyticsLog.h"
#include "runtime/time/Clock.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

// 2024-05-01T09:30:00Z
constexpr double kMay1st = 1714555800000.0;

std::string freshDir(const std::string& name) {
    const fs::path dir = fs::path(MUNYARI_TEST_OUTPUT_DIR) / "services" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LogCapture {
    LogCapture() {
        Log::toSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { Log::toSink(nullptr); }
    std::vector<std::string> lines;
};

std::shared_ptr<BitmapData> screen() {
    auto image = std::make_shared<BitmapData>(480, 854);
    cairo_t* cr = cairo_create(image->surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.8, 0.2, 0.1);
    cairo_rectangle(cr, 100, 200, 50, 50);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(image->surface());
    return image;
}

}  // namespace

TEST(LocalAnalyticsLog, WritesOneLinePerScreenViewUnderTheProperty) {
    LogCapture log;
    const std::string path = freshDir("analytics") + "/analytics.log";
    ManualClock clock(kMay1st);
    LocalAnalyticsLog analytics(path, clock);
    analytics.screenView("early");
    EXPECT_FALSE(fs::exists(path)) << "nothing is reported before create";
    EXPECT_EQ(log.lines, std::vector<std::string>{"analytics: screen_view before create, dropped"});

    analytics.create("XX-00000000-0");
    analytics.screenView("default");
    clock.advance(61000);
    analytics.screenView("two\tlines\nin one");
    EXPECT_EQ(contents(path),
              "2024-05-01T09:30:00Z\tXX-00000000-0\tscreen_view\tdefault\n"
              "2024-05-01T09:31:01Z\tXX-00000000-0\tscreen_view\ttwo lines in one\n");
}

TEST(LocalAnalyticsLog, AFileThatCannotBeWrittenIsOnlyLogged) {
    LogCapture log;
    ManualClock clock(kMay1st);
    LocalAnalyticsLog analytics(freshDir("analytics-dir"), clock);  // a folder, not a file
    analytics.create("XX-00000000-0");
    EXPECT_NO_THROW(analytics.screenView("default"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("analytics: cannot write ", 0), 0u);
}

TEST(DesktopShare, SavesThePictureAndTheTextAndPutsTheTextOnTheClipboard) {
    LogCapture log;
    const std::string folder = freshDir("share") + "/shared";
    ManualClock clock(kMay1st);
    std::vector<std::string> clipboard;
    DesktopShareService share(folder, clock, [&](const std::string& t) { clipboard.push_back(t); });
    const std::string text = "はじめての発見\n[iOS] https://go.example/ios \n[Android] https://go.example/and";

    share.share(text, *screen());
    const std::string first = share.lastPicture();
    EXPECT_TRUE(std::regex_match(fs::path(first).filename().string(), std::regex(R"(share-\d{8}-\d{6}\.png)")))
        << first;
    auto saved = BitmapData::fromPng(first);
    EXPECT_EQ(saved->width(), 480);
    EXPECT_EQ(saved->height(), 854);
    EXPECT_TRUE(rt::test::isNear(rt::test::pixelAt(*saved, 120, 220), {255, 204, 51, 26}));
    EXPECT_TRUE(rt::test::isNear(rt::test::pixelAt(*saved, 10, 10), {255, 255, 255, 255}));
    const std::string textFile = first.substr(0, first.size() - 4) + ".txt";
    EXPECT_EQ(contents(textFile), text + "\n");
    EXPECT_EQ(clipboard, std::vector<std::string>{text});

    share.share("again", *screen());  // the same second: a name of its own
    EXPECT_EQ(share.lastPicture(), first.substr(0, first.size() - 4) + "-2.png");
    EXPECT_EQ(contents(first.substr(0, first.size() - 4) + "-2.txt"), "again\n");
    EXPECT_EQ(contents(textFile), text + "\n") << "the first share is kept";
}

TEST(DesktopShare, AFolderThatCannotBeMadeIsOnlyLogged) {
    LogCapture log;
    const std::string dir = freshDir("share-blocked");
    std::ofstream(dir + "/shared") << "a file where the folder would go";
    ManualClock clock(kMay1st);
    std::vector<std::string> clipboard;
    DesktopShareService share(dir + "/shared", clock, [&](const std::string& t) { clipboard.push_back(t); });
    EXPECT_NO_THROW(share.share("text", *screen()));
    EXPECT_EQ(share.lastPicture(), "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("share: ", 0), 0u);
    EXPECT_EQ(clipboard, std::vector<std::string>{"text"}) << "the text can still be pasted";

    DesktopShareService noWindow(freshDir("share-headless"), clock, nullptr);
    EXPECT_NO_THROW(noWindow.share("text", *screen()));
}
