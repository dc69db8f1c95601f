/*
 * Covers desktop notifications from the timer down to the started program. Most tests of the
 * service run on a manual clock and timer queue, with a launcher that notes each start and its
 * time instead of starting anything. Where the real hand-over of arguments matters, a shell script
 * is started that writes them to a file, and the file is compared once the process has been waited
 * for. Tests that need files clear a folder of their own first.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/services/desktop/DesktopNotificationService.h"
#include "runtime/services/desktop/ProcessLauncher.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Timer.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

struct Launch {
    std::string path;
    std::vector<std::string> args;
    double atMs;
    bool operator==(const Launch&) const = default;
};

// Reports 1 for each launch, a positive number as for a started process. Both references must
// outlive the launcher, which the service owns.
class RecordingLauncher : public ProcessLauncher {
public:
    RecordingLauncher(std::vector<Launch>& launches, const Clock& clock) : launches_(launches), clock_(clock) {}
    int launch(const std::string& path, const std::vector<std::string>& args) override {
        launches_.push_back({path, args, clock_.nowMs()});
        return 1;
    }

private:
    std::vector<Launch>& launches_;
    const Clock& clock_;
};

// Desktop notifications on a manual clock, launching into a record instead of a process.
struct NotifyFixture {
    explicit NotifyFixture(std::string notifySend = "/usr/bin/notify-send", bool bus = true)
        : service(queue, std::move(notifySend), bus, std::make_unique<RecordingLauncher>(launches, clock)) {}
    // Moves the clock first, then lets the queue run what is due by the new time. A timer due
    // exactly now fires too, as the step from 239.999 s to 240 s shows.
    void advanceSeconds(double s) {
        clock.advance(s * 1000);
        queue.fireDue(clock.nowMs());
    }

    // Order matters: members are built from top to bottom and torn down in reverse, so the
    // service, which uses the queue and through its launcher the clock and the record, comes last.
    ManualClock clock{0};
    TimerQueue queue{clock};
    std::vector<Launch> launches;
    DesktopNotificationService service;
};

// Wipes what an earlier run left, so an old args file cannot pass for fresh output. Two tests must
// not share a name.
std::string freshDir(const std::string& name) {
    const fs::path dir = fs::path(MUNYARI_TEST_OUTPUT_DIR) / "services" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// A stand-in notify-send that writes each argument it got, NUL-terminated, beside itself.
std::string writeFakeNotifySend(const std::string& dir) {
    const std::string path = dir + "/notify-send";
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$(dirname \"$0\")/args\"\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

// Splits at the NULs. As each argument ends in one, an empty last argument still counts: the bytes
// a, NUL, NUL give "a" and "". A missing file gives an empty list.
std::vector<std::string> readArgs(const std::string& dir) {
    std::ifstream in(dir + "/args", std::ios::binary);
    std::vector<std::string> args;
    std::string a;
    while (std::getline(in, a, '\0')) args.push_back(a);
    return args;
}

}  // namespace

TEST(DesktopNotifications, EachShowsAtItsTimeWithTheTitleAndBodyAsSeparateArguments) {
    NotifyFixture f;
    ASSERT_TRUE(f.service.isSupported());
    f.service.schedule(0, 240, "ムニャリ", "困っている人たちがいっぱいになったよ！");
    f.service.schedule(1, 24 * 60 * 60, "ムニャリ", "珍しいアイテム入荷したよ。");
    f.advanceSeconds(239.999);
    EXPECT_TRUE(f.launches.empty());
    f.advanceSeconds(0.001);
    ASSERT_EQ(f.launches.size(), 1u);
    EXPECT_EQ(f.launches[0],
              (Launch{"/usr/bin/notify-send", {"--", "ムニャリ", "困っている人たちがいっぱいになったよ！"}, 240000}));
    EXPECT_EQ(f.service.pendingCount(), 1u);
    f.advanceSeconds(24 * 60 * 60);
    ASSERT_EQ(f.launches.size(), 2u);
    EXPECT_EQ(f.launches[1].args.back(), "珍しいアイテム入荷したよ。");
    // The clock has gone 240 + 86400 = 86640 s by now, but the launch must see the due time of
    // 86400 s, not the end of the step.
    EXPECT_EQ(f.launches[1].atMs, 86400000);
    EXPECT_EQ(f.service.pendingCount(), 0u);
}

TEST(DesktopNotifications, CancelledOnesNeverShowAndASameIdReplacesTheEarlier) {
    NotifyFixture f;
    f.service.schedule(0, 10, "t", "first");
    f.service.schedule(0, 20, "t", "second");
    f.service.schedule(1, 30, "t", "other");
    f.advanceSeconds(20);
    ASSERT_EQ(f.launches.size(), 1u);
    EXPECT_EQ(f.launches[0].args.back(), "second");
    EXPECT_EQ(f.launches[0].atMs, 20000);
    f.service.cancelAll();
    f.advanceSeconds(100);
    EXPECT_EQ(f.launches.size(), 1u);
}

TEST(DesktopNotifications, UnsupportedWithoutTheProgramOrTheSessionBus) {
    struct Case { std::string notifySend; bool bus; bool supported; };
    const Case cases[] = {{"/usr/bin/notify-send", true, true}, {"", true, false}, {"/usr/bin/notify-send", false, false}};
    for (const auto& c : cases) {
        NotifyFixture f(c.notifySend, c.bus);
        EXPECT_EQ(f.service.isSupported(), c.supported) << c.notifySend << " bus " << c.bus;
        f.service.schedule(0, 1, "t", "b");
        f.advanceSeconds(2);
        EXPECT_EQ(f.launches.size(), c.supported ? 1u : 0u);
    }
}

TEST(ProcessLauncher, FindsTheFirstExecutableOnAbsolutePathEntriesOnly) {
    const std::string dir = freshDir("path");
    fs::create_directories(dir + "/a");
    fs::create_directories(dir + "/b");
    std::ofstream(dir + "/a/tool") << "not executable";
    const std::string b = writeFakeNotifySend(dir + "/b");
    fs::rename(b, dir + "/b/tool");
    ::chmod((dir + "/b/tool").c_str(), 0755);
    struct Case { std::string program, path, expected; };
    // Empty and relative entries are skipped, and a program name with a slash is not looked up:
    // b/tool exists under dir, yet the answer is empty.
    const Case cases[] = {
        {"tool", dir + "/a:" + dir + "/b", dir + "/b/tool"},
        {"tool", "::" + dir + "/b:", dir + "/b/tool"},
        {"tool", "", ""},
        {"tool", "relative/b", ""},
        {"b/tool", dir, ""},
        {"", dir + "/b", ""},
        {"missing", dir + "/a:" + dir + "/b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcessLauncher::findOnPath(c.program, c.path), c.expected) << c.program << " on " << c.path;
}

// No shell ever reads the texts: what a shell would run or split reaches the program verbatim.
TEST(ProcessLauncher, PassesEveryTextVerbatimWithoutAShell) {
    const std::string dir = freshDir("spawn");
    const std::string program = writeFakeNotifySend(dir);
    const std::vector<std::string> args = {
        "--", "$(touch " + dir + "/pwned)", "a; touch " + dir + "/pwned2 | `id` \"q\" 'sq' * ~ \\n", "  spaced  ", ""};
    ProcessLauncher launcher;
    const int pid = launcher.launch(program, args);
    ASSERT_GT(pid, 0);
    int status = 0;
    // The child must have ended before its args file is read. This also shows that launch returns
    // the pid of a direct child.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_EQ(readArgs(dir), args);
    EXPECT_FALSE(fs::exists(dir + "/pwned"));
    EXPECT_FALSE(fs::exists(dir + "/pwned2"));
    EXPECT_EQ(launcher.launch(dir + "/no-such-program", {}), -1);
}

TEST(DesktopNotifications, ReachTheRealProgramThroughTheLauncher) {
    const std::string dir = freshDir("notify");
    ManualClock clock{0};
    TimerQueue queue{clock};
    DesktopNotificationService service(queue, writeFakeNotifySend(dir), true);
    service.schedule(0, 1, "ムニャリ", "-starts with a dash; $(id)");
    clock.advance(1000);
    queue.fireDue(clock.nowMs());
    int status = 0;
    // With no launcher passed in, the service started a real process. Its pid is not known here,
    // so the test waits for any child before reading the file.
    ASSERT_GT(::wait(&status), 0);
    EXPECT_EQ(readArgs(dir), (std::vector<std::string>{"--", "ムニャリ", "-starts with a dash; $(id)"}));
}
