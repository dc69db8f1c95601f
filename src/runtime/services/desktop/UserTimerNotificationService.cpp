/*
 * Schedules reminders by handing them to systemd's user manager through short runs of systemctl
 * and systemd-run. forThisSession decides whether that can work here and otherwise gives null. The
 * state lives in the unit names: schedule and cancelAll build them from the same prefix, and no
 * list of pending ids is kept, so the prefix must stay the same between runs for old timers to be
 * found.
 */
#include "runtime/services/desktop/UserTimerNotificationService.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>

#include "runtime/platform/Log.h"
#include "runtime/services/desktop/DesktopNotificationService.h"

namespace rt {

namespace {

bool isSocket(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

UserTimerNotificationService::UserTimerNotificationService(Programs programs, std::string unitPrefix,
                                                           std::unique_ptr<ProcessLauncher> launcher)
    : programs_(std::move(programs)), unitPrefix_(std::move(unitPrefix)), launcher_(std::move(launcher)) {}

std::unique_ptr<UserTimerNotificationService> UserTimerNotificationService::forThisSession(
    const std::string& unitPrefix) {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (!runtimeDir || !*runtimeDir || !isSocket(std::string(runtimeDir) + "/systemd/private")) return nullptr;
    // The values follow the order of the struct's fields. All three are strings, so a swap would
    // still compile.
    Programs programs{ProcessLauncher::findOnPath("systemd-run"), ProcessLauncher::findOnPath("systemctl"),
                      ProcessLauncher::findOnPath("notify-send")};
    if (programs.systemdRun.empty() || programs.systemctl.empty() || programs.notifySend.empty() ||
        !DesktopNotificationService::sessionHasBus())
        return nullptr;
    return std::make_unique<UserTimerNotificationService>(std::move(programs), unitPrefix);
}

// Prefix "game" and id 7 give "game-7".
std::string UserTimerNotificationService::unitOf(int id) const { return unitPrefix_ + "-" + std::to_string(id); }

void UserTimerNotificationService::schedule(int id, double secondsFromNow, const std::string& title,
                                            const std::string& body) {
    // The result of the stop below is ignored, because systemctl also fails when no such timer is
    // loaded, as on the first schedule of an id.
    const std::string unit = unitOf(id);
    // A timer of that name still loaded (pending, or from an earlier run) would refuse the new one.
    launcher_->run(programs_.systemctl, {"--user", "stop", unit + ".timer"});
    // Whole seconds, rounded up: a reminder is never early.
    const long long seconds = std::max(1LL, static_cast<long long>(std::ceil(secondsFromNow)));
    // A wait of 2.1 seconds becomes "--on-active=3s"; zero or a negative one becomes 1s. The "--"
    // ends systemd-run's own options, so what follows is taken as the command to run.
    std::vector<std::string> args{"--user",
                                  "--unit=" + unit,
                                  "--on-active=" + std::to_string(seconds) + "s",
                                  // On time to the second, and gone once elapsed, so the name is free again.
                                  "--timer-property=AccuracySec=1s",
                                  "--timer-property=RemainAfterElapse=no",
                                  "--collect",
                                  "--quiet",
                                  "--",
                                  programs_.notifySend};
    for (std::string& a : DesktopNotificationService::notifySendArguments(title, body)) args.push_back(std::move(a));
    // systemd-run returns once the timer is set up, not when it elapses, so run's default limit of
    // two seconds covers the setup only. A logged -1 means it did not start, was killed or ran
    // over that limit.
    const int code = launcher_->run(programs_.systemdRun, args);
    if (code != 0) Log::write("reminder " + unit + ": systemd-run ended with " + std::to_string(code));
}

void UserTimerNotificationService::cancelAll() {
    // systemctl matches the pattern itself, against the loaded units.
    launcher_->run(programs_.systemctl, {"--user", "stop", unitPrefix_ + "-*.timer"});
}

}  // namespace rt
