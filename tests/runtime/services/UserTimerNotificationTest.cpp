// Reminders kept by the user's service manager: the commands the service runs, through a recording
// stand-in for the runner of commands, and the probe of the session.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/services/desktop/ProcessLauncher.h"
#include "runtime/services/desktop/UserTimerNotificationService.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

struct Command {
    std::string path;
    std::vector<std::string> args;
    bool operator==(const Command&) const = default;
};

// The service manager as far as the game sees it: every command run, in order.
class RecordingRunner : public ProcessLauncher {
public:
    explicit RecordingRunner(std::vector<Command>& commands) : commands_(commands) {}
    int launch(const std::string& path, const std::vector<std::string>& args) override {
        commands_.push_back({path, args});
        return 1;
    }
    // Logged just like launch, so a test sees what was run, not whether the service waited for it.
    // 0 is the exit code of success.
    int run(const std::string& path, const std::vector<std::string>& args, int) override {
        commands_.push_back({path, args});
        return 0;
    }

private:
    std::vector<Command>& commands_;
};

struct TimerFixture {
    TimerFixture()
        : service({"/usr/bin/systemd-run", "/usr/bin/systemctl", "/usr/bin/notify-send"}, "munyari-reminder",
                  std::make_unique<RecordingRunner>(commands)) {}
    // Declared before the service, whose runner keeps a reference to it; the other way round the
    // runner would outlive the list.
    std::vector<Command> commands;
    UserTimerNotificationService service;
};

// The pattern may hold a *, which reaches systemctl as it is, since no shell expands it; systemctl
// does the matching against its units.
Command stopOf(const std::string& pattern) { return {"/usr/bin/systemctl", {"--user", "stop", pattern}}; }

// The exact arguments, in order, for one reminder. The first -- ends the options of systemd-run,
// the second those of notify-send, so a title such as --help stays text. RemainAfterElapse=no and
// --collect have finished units unloaded, which frees the name for the next reminder with the same
// id.
Command timerOf(int id, const std::string& delay, const std::string& title, const std::string& body) {
    return {"/usr/bin/systemd-run",
            {"--user", "--unit=munyari-reminder-" + std::to_string(id), "--on-active=" + delay,
             "--timer-property=AccuracySec=1s", "--timer-property=RemainAfterElapse=no", "--collect", "--quiet", "--",
             "/usr/bin/notify-send", "--", title, body}};
}

TEST(UserTimerNotifications, EachReminderIsATimerNamedByItsIdThatReplacesAnEarlierOne) {
    struct Case {
        int id;
        double seconds;
        std::string title, body;
        std::string delay;
        const char* why;
    };
    const Case cases[] = {
        {0, 240, "ムニャリ", "悩める人がいっぱい", "240s", "a walk full in 240 s"},
        {1, 86400, "ムニャリ", "新しい道具", "86400s", "a day"},
        {0, 0.2, "t", "b", "1s", "never sooner than the timer can keep"},
        {0, 89.4, "t", "b", "90s", "rounded up, never early"},
        // Texts stay single arguments: nothing is an option, nothing is parsed by a shell.
        {1, 60, "--help", "$(rm -rf ~); `x` | y > z", "60s", "texts that look like options or commands"},
    };
    for (const Case& c : cases) {
        TimerFixture f;
        f.service.schedule(c.id, c.seconds, c.title, c.body);
        // The stop comes first: a new timer cannot take a unit name while the old one holds it. It
        // names one timer exactly, so reminders with other ids go on.
        const std::vector<Command> expected{stopOf("munyari-reminder-" + std::to_string(c.id) + ".timer"),
                                            timerOf(c.id, c.delay, c.title, c.body)};
        EXPECT_EQ(f.commands, expected) << c.why;
    }
}

TEST(UserTimerNotifications, CancellingStopsEveryReminderTimerAlsoThoseOfAClosedRun) {
    TimerFixture f;
    EXPECT_TRUE(f.service.isSupported());
    f.service.registerForNotifications();
    EXPECT_EQ(f.commands, std::vector<Command>{stopOf("munyari-reminder-*.timer")}) << "at start: leftovers go";
    f.commands.clear();
    f.service.schedule(0, 30, "t", "b");
    f.service.cancelAll();
    // One stop and one start from schedule, then a single stop from cancelAll. Its pattern covers
    // every id, so no list of scheduled reminders is needed, and timers started by an earlier
    // process go too.
    ASSERT_EQ(f.commands.size(), 3u);
    EXPECT_EQ(f.commands.back(), stopOf("munyari-reminder-*.timer"));
}

// Sets environment variables for the test's length and puts them back.
class Environment {
public:
    void set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        // Copied before setenv, which may invalidate the pointer from getenv. An unset variable is
        // kept as nullopt, apart from one set to the empty string.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        ::setenv(name, value.c_str(), 1);
    }
    ~Environment() {
        // Backwards, so that a name set twice ends with its first value: with A replaced by B and
        // then by C, the list holds A, B, and A is written last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

void makeProgram(const fs::path& path) {
    std::ofstream(path) << "#!/bin/sh\nexit 0\n";
    ::chmod(path.c_str(), 0755);
}

// A listening socket where the user manager keeps its own; closed with the fixture.
class FakeManagerSocket {
public:
    explicit FakeManagerSocket(const fs::path& path) {
        fs::create_directories(path.parent_path());
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The path must fit into sun_path with its closing NUL, or it is cut short and the socket
        // lands elsewhere.
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    ~FakeManagerSocket() { ::close(fd_); }

private:
    int fd_ = -1;
};

TEST(UserTimerNotifications, AreUsedOnlyWhereTheSessionHasAUserServiceManagerAndThePrograms) {
    // The process id keeps test processes that run side by side apart; the wipe below clears what
    // an ended process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("munyari-usertimer-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path bin = root / "bin";
    fs::create_directories(bin);
    for (const char* p : {"systemd-run", "systemctl", "notify-send"}) makeProgram(bin / p);
    const fs::path withManager = root / "run-with";
    const fs::path withoutManager = root / "run-without";
    fs::create_directories(withoutManager / "systemd");
    FakeManagerSocket socket(withManager / "systemd" / "private");
    // A plain file of the same name: the probe has to tell a socket from a file, not just find
    // that something exists.
    std::ofstream(withoutManager / "systemd" / "private") << "not a socket";

    struct Case {
        std::string runtimeDir;
        std::string path;
        bool found;
        const char* why;
    };
    const Case cases[] = {
        {withManager.string(), bin.string(), true, "a user manager and the programs"},
        {withoutManager.string(), bin.string(), false, "no manager's socket (a container, a plain session)"},
        {"", bin.string(), false, "no runtime folder at all"},
        {withManager.string(), (root / "empty").string(), false, "the programs are missing"},
    };
    for (const Case& c : cases) {
        Environment env;
        env.set("XDG_RUNTIME_DIR", c.runtimeDir);
        env.set("PATH", c.path);
        // Set in each case, so the tester's own session bus plays no part. The first case is found
        // although this address leads nowhere, so the probe does not depend on the bus answering.
        env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nowhere");
        auto service = UserTimerNotificationService::forThisSession("munyari-reminder");
        EXPECT_EQ(service != nullptr, c.found) << c.why;
    }
    fs::remove_all(root);
}

// The real runner: a program's exit code comes back, and output does not reach ours.
TEST(ProcessLauncher, RunWaitsForTheExitCode) {
    ProcessLauncher launcher;
    EXPECT_EQ(launcher.run("/bin/sh", {"-c", "echo noise; exit 3"}), 3);
    EXPECT_EQ(launcher.run("/bin/true", {}), 0);
    EXPECT_EQ(launcher.run("/nonexistent/program", {}), -1);
    // -1 covers both a program that could not start and one that outlasts the limit; 50 runs out
    // long before the five seconds of sleep.
    EXPECT_EQ(launcher.run("/bin/sleep", {"5"}, 50), -1) << "still running at the timeout";
}

}  // namespace
