#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/services/NotificationService.h"
#include "runtime/services/desktop/ProcessLauncher.h"
#include "runtime/time/Timer.h"

namespace rt {

// Local notifications on a desktop: at the due time, the session's notification service shows
// the title and body through notify-send (libnotify), started directly with each text as one
// argument. The schedule lives in the running game, on the runtime's timers: a desktop game
// in the background keeps running, and one that was closed has nothing left to remind of
// (its next start cancels everything anyway).
class DesktopNotificationService : public NotificationService {
public:
    // `notifySend` is the program's absolute path ("" when there is none); `sessionBus` tells
    // whether the session has a message bus for the notification service to listen on.
    DesktopNotificationService(TimerQueue& timers, std::string notifySend, bool sessionBus,
                               std::unique_ptr<ProcessLauncher> launcher = std::make_unique<ProcessLauncher>());
    // What this session offers: notify-send on PATH and the session bus of the environment.
    static std::unique_ptr<DesktopNotificationService> forThisSession(TimerQueue& timers);

    bool isSupported() const override { return !notifySend_.empty() && sessionBus_; }
    // A desktop asks nobody for permission.
    void registerForNotifications() override {}
    void schedule(int id, double secondsFromNow, const std::string& title, const std::string& body) override;
    void cancelAll() override;

    // notify-send's arguments for a notification: each text one argument, never an option.
    static std::vector<std::string> notifySendArguments(const std::string& title, const std::string& body);
    // Whether the session has a message bus for the notification service to listen on.
    static bool sessionHasBus();

    // Ids scheduled and not yet shown or cancelled.
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        Pending(TimerQueue& timers, double delayMs) : timer(timers, delayMs, 1) {}
        Timer timer;
        Listener due;
    };
    void show(int id, const std::string& title, const std::string& body);

    TimerQueue& timers_;
    std::string notifySend_;
    bool sessionBus_;
    std::unique_ptr<ProcessLauncher> launcher_;
    std::map<int, std::unique_ptr<Pending>> pending_;
};

}  // namespace rt
