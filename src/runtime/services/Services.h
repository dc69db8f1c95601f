#pragma once

#include <memory>
#include <string>

#include "runtime/services/AdService.h"
#include "runtime/services/AnalyticsService.h"
#include "runtime/services/NotificationService.h"
#include "runtime/services/ShareService.h"

namespace rt {

class HouseAdService;
class Runtime;

// The four platform services of a runtime. A new set holds fakes that record calls and show
// nothing (headless runs, tests); a window installs the desktop ones.
class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The folder of shared pictures in the user data folder.
    static constexpr const char* SHARE_FOLDER = "shared";

    AdService& ads() const { return *ads_; }
    NotificationService& notifications() const { return *notifications_; }
    AnalyticsService& analytics() const { return *analytics_; }
    ShareService& share() const { return *share_; }

    // House adverts, the session's notifications, the analytics log and the share folder
    // (both in the platform's user data folder; the clipboard when there is a window). The
    // notifications are timers of the user's service manager when the session has one, else
    // timers of the running game.
    void installDesktop(Runtime& runtime);
    // The name the reminders' timers start with: the last part of the application's id and
    // "-reminder" ("munyari-reminder" for jp.example.munyari).
    static std::string reminderUnitPrefix(const Runtime& runtime);
    // House adverts alone, over the runtime's stage and on its timers (a headless run's
    // --ads house: the other services stay as they are). Returns them, for tests to drive.
    HouseAdService& installHouseAdverts(Runtime& runtime);
    // --ads none: an advert service that is not supported, whatever was installed.
    void disableAdverts();

    // Each returns the service installed, as its own type, for tests to drive.
    template <class T>
    T& setAds(std::unique_ptr<T> s) { return install(ads_, std::move(s)); }
    template <class T>
    T& setNotifications(std::unique_ptr<T> s) { return install(notifications_, std::move(s)); }
    template <class T>
    T& setAnalytics(std::unique_ptr<T> s) { return install(analytics_, std::move(s)); }
    template <class T>
    T& setShare(std::unique_ptr<T> s) { return install(share_, std::move(s)); }

private:
    template <class Base, class T>
    static T& install(std::unique_ptr<Base>& slot, std::unique_ptr<T> s) {
        T& installed = *s;
        slot = std::move(s);
        return installed;
    }

    std::unique_ptr<AdService> ads_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<ShareService> share_;
};

}  // namespace rt
