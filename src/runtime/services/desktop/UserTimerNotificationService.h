#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/services/NotificationService.h"
#include "runtime/services/desktop/ProcessLauncher.h"

namespace rt {

// Local notifications that outlive the game: each one is a transient timer of the user's service
// manager (systemd --user), named PREFIX-ID, that runs notify-send when it elapses, whether or not
// the game still runs. Scheduling an id stops its timer first, so a new one replaces it; cancelling
// stops every PREFIX-* timer, also those a closed run left behind. Every command is started
// directly with its arguments as a list.
class UserTimerNotificationService : public NotificationService {
public:
    // Absolute paths of the programs used.
    struct Programs {
        std::string systemdRun;
        std::string systemctl;
        std::string notifySend;
    };

    UserTimerNotificationService(Programs programs, std::string unitPrefix,
                                 std::unique_ptr<ProcessLauncher> launcher = std::make_unique<ProcessLauncher>());
    // Null when this session has no user service manager to ask (no socket of it in
    // XDG_RUNTIME_DIR), or a program or the session bus is missing. Looks, starts nothing.
    static std::unique_ptr<UserTimerNotificationService> forThisSession(const std::string& unitPrefix);

    bool isSupported() const override { return true; }
    // The game is in front now: reminders a closed run left must not fire while it is played.
    void registerForNotifications() override { cancelAll(); }
    void schedule(int id, double secondsFromNow, const std::string& title, const std::string& body) override;
    void cancelAll() override;

    // The timer's unit name of a notification id (without the ".timer").
    std::string unitOf(int id) const;

private:
    Programs programs_;
    std::string unitPrefix_;
    std::unique_ptr<ProcessLauncher> launcher_;
};

}  // namespace rt
