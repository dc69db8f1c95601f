#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/services/NotificationService.h"

namespace rt {

// Records what the game schedules and cancels; shows nothing. For headless runs and tests.
class FakeNotificationService : public NotificationService {
public:
    struct Scheduled {
        int id;
        double secondsFromNow;
        std::string title;
        std::string body;
        bool operator==(const Scheduled&) const = default;
    };

    explicit FakeNotificationService(bool supported = true) : supported_(supported) {}

    bool isSupported() const override { return supported_; }
    void registerForNotifications() override { ++registrations_; }
    bool isRegistered() const override { return supported_ && registered_; }
    // A player who refused notifications in the system settings.
    void setRegistered(bool v) { registered_ = v; }
    void schedule(int id, double secondsFromNow, const std::string& title, const std::string& body) override {
        pending_[id] = {id, secondsFromNow, title, body};
        history_.push_back(pending_[id]);
    }
    void cancelAll() override {
        pending_.clear();
        ++cancellations_;
    }

    // Scheduled and not cancelled since, by id.
    const std::map<int, Scheduled>& pending() const { return pending_; }
    // Every schedule call, in order.
    const std::vector<Scheduled>& history() const { return history_; }
    int registrations() const { return registrations_; }
    int cancellations() const { return cancellations_; }

private:
    bool supported_;
    bool registered_ = true;
    std::map<int, Scheduled> pending_;
    std::vector<Scheduled> history_;
    int registrations_ = 0;
    int cancellations_ = 0;
};

}  // namespace rt
