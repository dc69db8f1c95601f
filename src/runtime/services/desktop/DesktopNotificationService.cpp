/*
 * Shows local notifications by running notify-send when a timer of the running game fires.
 * schedule keeps one single-shot timer per id in pending_, show launches the program and drops the
 * entry, and cancelAll drops whatever is left. An entry owns its timer together with the listener
 * on it, so removing the entry is how a reminder ends.
 */
#include "runtime/services/desktop/DesktopNotificationService.h"

#include <cstdlib>
#include <filesystem>

#include "runtime/platform/Log.h"

namespace rt {

namespace {

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

bool DesktopNotificationService::sessionHasBus() {
    if (!environment("DBUS_SESSION_BUS_ADDRESS").empty()) return true;
    const std::string runtimeDir = environment("XDG_RUNTIME_DIR");
    // The bus may listen on its usual socket without the address variable being set. With the
    // error code, a path that cannot be examined counts as no bus instead of throwing.
    std::error_code ec;
    return !runtimeDir.empty() && std::filesystem::exists(runtimeDir + "/bus", ec);
}

std::vector<std::string> DesktopNotificationService::notifySendArguments(const std::string& title,
                                                                         const std::string& body) {
    // "--" ends notify-send's options: a text starting with "-" stays a text.
    return {"--", title, body};
}

DesktopNotificationService::DesktopNotificationService(TimerQueue& timers, std::string notifySend, bool sessionBus,
                                                       std::unique_ptr<ProcessLauncher> launcher)
    : timers_(timers), notifySend_(std::move(notifySend)), sessionBus_(sessionBus), launcher_(std::move(launcher)) {}

std::unique_ptr<DesktopNotificationService> DesktopNotificationService::forThisSession(TimerQueue& timers) {
    return std::make_unique<DesktopNotificationService>(
        timers, ProcessLauncher::findOnPath("notify-send"), sessionHasBus());
}

void DesktopNotificationService::schedule(int id, double secondsFromNow, const std::string& title,
                                          const std::string& body) {
    if (!isSupported()) return;
    // The delay comes in seconds and the timer takes milliseconds: 90 becomes 90000.
    auto p = std::make_unique<Pending>(timers_, secondsFromNow * 1000);
    // Removing the entry destroys the timer from its own handler, which the timer allows.
    p->due = Listener([this, id, title, body](Event&) { show(id, title, body); });
    p->timer.addEventListener(Timer::TIMER, p->due);
    p->timer.start();
    // Assigning over an entry with the same id destroys its timer, which is how the earlier
    // reminder is replaced.
    pending_[id] = std::move(p);
}

void DesktopNotificationService::show(int id, const std::string& title, const std::string& body) {
    // The launch has to come before the erase: title and body refer to copies held by the handler,
    // which belongs to the entry being erased.
    launcher_->launch(notifySend_, notifySendArguments(title, body));
    pending_.erase(id);
}

void DesktopNotificationService::cancelAll() { pending_.clear(); }

}  // namespace rt
