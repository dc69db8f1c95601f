// The game's two reminders handed to the user's service manager: on leaving each becomes a timer
// named by its id with the delay of the start-up rules, on return every one is stopped, and with
// the menu switch off none is made. The service manager is a recording stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../support/LaunchFixture.h"
#include "Config.h"
#include "runtime/services/desktop/ProcessLauncher.h"
#include "runtime/services/desktop/UserTimerNotificationService.h"
#include "wq/sampo/PeopleManager.h"
#include "wq/save/SaveDataManager.h"

using testsupport::DataFolder;
using testsupport::Launch;

namespace {

// One call the service made, kept as the program's bare name and its arguments. RecordingRunner
// appends them in order, and timersMade() and the test read them back.
struct Command {
    std::string program;
    std::vector<std::string> args;
};

class RecordingRunner : public rt::ProcessLauncher {
public:
    // Keeps a reference to the test's list, because the service takes ownership of the runner and
    // the test still has to read what was recorded.
    explicit RecordingRunner(std::vector<Command>& commands) : commands_(commands) {}
    int run(const std::string& path, const std::vector<std::string>& args, int) override {
        // "/usr/bin/systemd-run" is recorded as "systemd-run". A path without a slash is kept
        // whole, since npos + 1 wraps to 0.
        commands_.push_back({path.substr(path.rfind('/') + 1), args});
        // Reports success without starting anything, so no real timer reaches the user's session.
        return 0;
    }

private:
    std::vector<Command>& commands_;
};

bool has(const std::vector<std::string>& args, const std::string& a) {
    return std::find(args.begin(), args.end(), a) != args.end();
}

// The timers made: unit name -> its --on-active value.
std::vector<std::pair<std::string, std::string>> timersMade(const std::vector<Command>& commands) {
    std::vector<std::pair<std::string, std::string>> made;
    for (const Command& c : commands) {
        if (c.program != "systemd-run") continue;
        std::string unit, delay;
        for (const std::string& a : c.args) {
            // A prefix test: "--unit=munyari-reminder-0" gives "munyari-reminder-0", and
            // "--on-active=240s" gives "240s". An option that is absent leaves an empty string,
            // which then fails the comparison.
            if (a.rfind("--unit=", 0) == 0) unit = a.substr(7);
            if (a.rfind("--on-active=", 0) == 0) delay = a.substr(12);
        }
        made.emplace_back(unit, delay);
    }
    return made;
}

TEST(ReminderTimers, AreMadeOnLeavingByIdAndDelayAndStoppedOnReturn) {
    struct Case {
        int present;
        bool notificationFlag;
        // Compared in order, so the timers must also be made in this sequence.
        std::vector<std::pair<std::string, std::string>> timers;
        const char* why;
    };
    const Case cases[] = {
        {12, true, {{"munyari-reminder-0", "240s"}, {"munyari-reminder-1", "86400s"}}, "8 to come, items to find"},
        {Config::PEOPLE_MAX, true, {{"munyari-reminder-1", "86400s"}}, "the walk is full: only the items"},
        {12, false, {}, "the player switched reminders off"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so the switch and the people of one case do not reach the
        // next.
        DataFolder folder;
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        Launch game(folder.path);
        std::vector<Command> commands;
        game.runtime.services().setNotifications(std::make_unique<rt::UserTimerNotificationService>(
            rt::UserTimerNotificationService::Programs{"/usr/bin/systemd-run", "/usr/bin/systemctl",
                                                       "/usr/bin/notify-send"},
            "munyari-reminder", std::make_unique<RecordingRunner>(commands)));
        game.runFrames(1);
        wq::SaveDataManager::instance()->setNotificationFlag(c.notificationFlag);
        // The time allowed grows with the number of people awaited: 12 people get 61 seconds.
        ASSERT_TRUE(game.runUntil([&] { return wq::PeopleManager::instance()->remainingActor() == c.present; },
                                  5.0 * c.present + 1));
        game.goToBackground();
        EXPECT_EQ(timersMade(commands), c.timers) << c.why;
        for (const Command& made : commands)
            if (made.program == "systemd-run") {
                EXPECT_TRUE(has(made.args, "--user")) << c.why;
                EXPECT_TRUE(has(made.args, std::string(Config::NOTIFICATION_TITLE))) << c.why;
            }

        // Drops the commands of leaving, so that the count below covers the return alone.
        commands.clear();
        game.comeBack();
        ASSERT_EQ(commands.size(), 1u) << c.why;
        EXPECT_EQ(commands[0].program, "systemctl");
        // One stop with a wildcard covers both timers, and it is sent even when none was made. No
        // shell expands the star; systemctl matches it against the unit names.
        EXPECT_EQ(commands[0].args, (std::vector<std::string>{"--user", "stop", "munyari-reminder-*.timer"})) << c.why;
    }
}

}  // namespace
