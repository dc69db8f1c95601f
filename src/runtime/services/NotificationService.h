#pragma once

#include <string>

namespace rt {

// The seam to the device's local notifications: a notification, known by its id, is shown a
// given time from now unless it is cancelled first.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual bool isSupported() const = 0;
    // Asks the system to let the game notify (a phone may ask the player).
    virtual void registerForNotifications() = 0;
    // Whether the system lets the game notify. Only a phone's player can refuse it, in the
    // system settings; elsewhere a supported service may always notify.
    virtual bool isRegistered() const { return isSupported(); }
    // A pending notification with the same id is replaced.
    virtual void schedule(int id, double secondsFromNow, const std::string& title, const std::string& body) = 0;
    virtual void cancelAll() = 0;
};

}  // namespace rt
