/*
 * Checks the two desktop services that write into the player's data folder: a log of screen views,
 * and a share that saves a picture with its text and hands the text to a clipboard function. Each
 * test works in an emptied folder with a clock that moves only when told, so time stamps and file
 * names are known in advance. Besides the normal output, the tests hold the services to leaving
 * alone whatever is not theirs, such as links, folders and the player's own files, and to
 * reporting trouble in the log without throwing.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../render/PixelProbe.h"
#include "runtime/display/Bitmap.h"
#include "runtime/platform/Log.h"
#include "runtime/services/desktop/DesktopShareService.h"
#include "runtime/services/desktop/LocalAnalyticsLog.h"
#include "runtime/time/Clock.h"
#include "runtime/time/TimeStamp.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

// 2024-05-01T09:30:00Z
constexpr double kMay1st = 1714555800000.0;

// Removes what an earlier run left and returns an existing, empty folder. Each test needs a name
// of its own, or it would wipe another's files.
std::string freshDir(const std::string& name) {
    const fs::path dir = fs::path(MUNYARI_TEST_OUTPUT_DIR) / "services" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// Reads in binary so that line ends are compared as written. A file that cannot be opened gives an
// empty string, just like an empty file.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Collects log lines for as long as it lives. The sink writes through this, so the destructor
// takes it away before lines is destroyed. It sets no sink rather than the previous one, so
// captures should not be nested.
struct LogCapture {
    LogCapture() {
        Log::toSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { Log::toSink(nullptr); }
    std::vector<std::string> lines;
};

// The stream is a temporary, so the file is flushed and closed by the time the function returns.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every file under `dir` with its bytes (only the size of a long one, to keep a failure legible),
// to show that nothing there changed.
std::map<std::string, std::string> filesUnder(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // Folders are listed too, with empty contents, so a new folder also counts as a change.
        // For files over 64 bytes only a change of length shows.
        const std::string bytes = entry.is_regular_file() ? contents(entry.path().string()) : "";
        files[fs::relative(entry.path(), dir).string()] =
            bytes.size() <= 64 ? bytes : "(" + std::to_string(bytes.size()) + " bytes)";
    }
    return files;
}

// A white picture with a red square from (100, 200) to (150, 250). The share test probes one point
// inside the square and one outside it to see that the colours survive the saving.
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
    // Without a property to write under, the view is dropped with a warning, and not even an empty
    // file is made.
    analytics.screenView("early");
    EXPECT_FALSE(fs::exists(path)) << "nothing is reported before create";
    EXPECT_EQ(log.lines, std::vector<std::string>{"analytics: screen_view before create, dropped"});

    analytics.create("XX-00000000-0");
    analytics.screenView("default");
    // 61 seconds move the stamp from 09:30:00 to 09:31:01.
    clock.advance(61000);
    // Tabs separate the fields and a newline ends the entry, so those inside a name must become
    // spaces or one view would read as several fields or lines.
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
    analytics.screenView("again");
    EXPECT_EQ(log.lines, std::vector<std::string>{"analytics: " + analytics.path() + " is not a regular file; left alone"})
        << "one warning for the trouble, not one per screen";
}

TEST(DesktopShare, SavesThePictureAndTheTextAndPutsTheTextOnTheClipboard) {
    LogCapture log;
    // Only the parent exists; the service has to make the shared folder itself.
    const std::string folder = freshDir("share") + "/shared";
    ManualClock clock(kMay1st);
    std::vector<std::string> clipboard;
    DesktopShareService share(folder, clock, [&](const std::string& t) { clipboard.push_back(t); });
    // Text outside ASCII and with line breaks must come through byte for byte. The text file gets
    // one newline at its end, the clipboard does not.
    const std::string text = "はじめての発見\n[iOS] https://go.example/ios \n[Android] https://go.example/and";

    EXPECT_EQ(share.share(text, *screen()), ShareOutcome::SavedAndCopied);
    const std::string first = share.lastPicture();
    EXPECT_TRUE(std::regex_match(fs::path(first).filename().string(), std::regex(R"(share-\d{8}-\d{6}\.png)")))
        << first;
    auto saved = BitmapData::fromPng(first);
    EXPECT_EQ(saved->width(), 480);
    EXPECT_EQ(saved->height(), 854);
    // The square's 0.8, 0.2 and 0.1 become 204, 51 and 26 (25.5 rounded up) out of 255.
    EXPECT_TRUE(rt::test::isNear(rt::test::pixelAt(*saved, 120, 220), {255, 204, 51, 26}));
    EXPECT_TRUE(rt::test::isNear(rt::test::pixelAt(*saved, 10, 10), {255, 255, 255, 255}));
    // Cuts off the four characters of ".png", as the picture and its text share a stem.
    const std::string textFile = first.substr(0, first.size() - 4) + ".txt";
    EXPECT_EQ(contents(textFile), text + "\n");
    EXPECT_EQ(clipboard, std::vector<std::string>{text});

    // The clock has not moved, so the stamp is the same and the second share gets the suffix -2
    // for both of its files.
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
    EXPECT_EQ(share.share("text", *screen()), ShareOutcome::Failed);
    EXPECT_EQ(share.lastPicture(), "");
    ASSERT_EQ(log.lines.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this checks the line's
    // prefix.
    EXPECT_EQ(log.lines[0].rfind("share: ", 0), 0u);
    EXPECT_EQ(clipboard, std::vector<std::string>{"text"}) << "the text can still be pasted";

    // Without a clipboard function the share still succeeds, but reports Saved instead of
    // SavedAndCopied.
    DesktopShareService noWindow(freshDir("share-headless"), clock, nullptr);
    EXPECT_EQ(noWindow.share("text", *screen()), ShareOutcome::Saved) << "saved, with nothing copied";
}

TEST(DataFolderWrites, ALinkWhereTheGameWritesIsNamedAndLeftAlone) {
    struct Case {
        const char* name;
        std::string link;    // in the data folder
        const char* target;  // in a folder outside it ("" is that folder)
    };
    // The name the service will choose at the clock's fixed time, which lets a link be put in its
    // way beforehand.
    const std::string share = "shared/share-" + fileStamp(kMay1st);
    // The dangling case matters because its target does not exist: a check that follows the link
    // would find nothing there, and writing would then create a file outside the data folder. In
    // the text case the picture's name is free, yet the whole share must fail.
    const Case cases[] = {
        {"share-folder", "shared", ""},
        {"share-picture", share + ".png", "victim"},
        {"share-picture-dangling", share + ".png", "not-yet"},
        {"share-text", share + ".txt", "victim"},
        {"analytics-log", LocalAnalyticsLog::FILE_NAME, "victim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = freshDir(std::string("link-") + c.name);
        const std::string data = root + "/data", outside = root + "/outside";
        fs::create_directories(data + "/shared");
        fs::create_directories(outside);
        put(outside + "/victim", "the player's own file");
        const auto before = filesUnder(outside);

        const std::string& link = c.link;
        // The real folder, still empty, makes way for a link of the same name.
        if (link == "shared") fs::remove(data + "/shared");
        const fs::path target = fs::path(outside) / c.target;
        fs::create_symlink(target, data + "/" + link);

        LogCapture log;
        ManualClock clock(kMay1st);
        std::vector<std::string> clipboard;
        DesktopShareService sharing(data + "/shared", clock, [&](const std::string& t) { clipboard.push_back(t); });
        LocalAnalyticsLog analytics(data + "/" + LocalAnalyticsLog::FILE_NAME, clock);
        analytics.create("XX-00000000-0");
        const bool isAnalytics = link == LocalAnalyticsLog::FILE_NAME;
        if (isAnalytics) EXPECT_NO_THROW(analytics.screenView("default"));
        else EXPECT_EQ(sharing.share("text", *screen()), ShareOutcome::Failed);

        // The listing taken before must match exactly, so a changed, added or removed file outside
        // would show.
        EXPECT_EQ(filesUnder(outside), before);
        EXPECT_EQ(log.lines, std::vector<std::string>{std::string(isAnalytics ? "analytics: " : "share: ") + data + "/" +
                                                      link + " is a symbolic link; left alone"});
        EXPECT_TRUE(fs::is_symlink(data + "/" + link));
        EXPECT_EQ(fs::read_symlink(data + "/" + link), target);
        if (!isAnalytics) {
            EXPECT_EQ(sharing.lastPicture(), "");
            EXPECT_EQ(clipboard, std::vector<std::string>{"text"}) << "the text can still be pasted";
        }
    }
}

TEST(DesktopShare, KeepsOnlyTheNewestSharesAndLeavesOtherFilesAlone) {
    const std::string root = freshDir("share-prune");
    const std::string folder = root + "/shared";
    fs::create_directories(folder);
    fs::create_directories(root + "/outside");
    put(root + "/outside/victim", "the player's own file");

    // Older shares, oldest first: "-10" is newer than "-2" within the same second.
    std::vector<std::string> old = {"share-20240401-000000", "share-20240401-000000-2", "share-20240401-000000-10"};
    // Fills up to one more than the number kept. With the new share that makes two too many, so
    // exactly the two oldest must go: the one with no suffix and "-2". Plain text order would put
    // "-10" before "-2" and remove the wrong one.
    for (int s = 1; static_cast<int>(old.size()) < DesktopShareService::KEPT_SHARES + 1; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "share-20240401-0000%02d", s);
        old.push_back(name);
    }
    for (const std::string& stem : old) {
        if (stem != "share-20240401-000005") put(folder + "/" + stem + ".png", "old");  // a text alone counts too
        put(folder + "/" + stem + ".txt", "old");
    }
    // Names that come close to a share's without matching: no stamp, or something after the
    // extension.
    const std::vector<std::string> foreign = {"notes.txt", "share-holiday.png", "share-20240401-000000.png.bak"};
    for (const std::string& name : foreign) put(folder + "/" + name, "mine");
    // A folder and a link named like shares older than all the others. If they were taken for
    // shares, they would be the first to go.
    fs::create_directory(folder + "/share-20230101-000000.png");
    fs::create_symlink(root + "/outside/victim", folder + "/share-20230101-000001.png");

    LogCapture log;
    ManualClock clock(kMay1st);
    DesktopShareService share(folder, clock, nullptr);
    share.share("new", *screen());
    ASSERT_NE(share.lastPicture(), "");

    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The link test is needed because is_regular_file() follows a link to its target.
        if (!entry.is_symlink() && entry.is_regular_file() &&
            std::regex_match(name, std::regex(R"(share-\d{8}-\d{6}(-\d+)?\.(png|txt))")))
            kept.push_back(name.substr(0, name.size() - 4));
    }
    std::sort(kept.begin(), kept.end());
    // A picture and its text give the same stem, and unique() joins only neighbours, hence the
    // sort before it.
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    // The newest KEPT_SHARES - 1 of the old ones, which with the new share make up the full
    // number. Both lists are sorted as plain text only so that they can be compared.
    std::vector<std::string> expected(old.end() - (DesktopShareService::KEPT_SHARES - 1), old.end());
    expected.push_back(fs::path(share.lastPicture()).stem().string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    EXPECT_TRUE(fs::exists(share.lastPicture()));
    EXPECT_FALSE(fs::exists(folder + "/share-20240401-000000-2.txt"));
    EXPECT_TRUE(fs::exists(folder + "/share-20240401-000000-10.txt"));

    for (const std::string& name : foreign) EXPECT_EQ(contents(folder + "/" + name), "mine") << name;
    EXPECT_TRUE(fs::is_directory(folder + "/share-20230101-000000.png"));
    EXPECT_TRUE(fs::is_symlink(folder + "/share-20230101-000001.png"));
    // The link's target must be untouched as well, not just the link.
    EXPECT_EQ(contents(root + "/outside/victim"), "the player's own file");
    EXPECT_EQ(log.lines.size(), 1u) << "only the trace of the saved share";
}
