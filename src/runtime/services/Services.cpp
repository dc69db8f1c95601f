/*
 * Chooses the backend behind each of the four service slots: fakes at construction, desktop ones
 * on request. installDesktop replaces all four, while installHouseAdverts and disableAdverts swap
 * just the advert slot. Filling a slot destroys the service that was in it, so a reference taken
 * earlier has to be fetched again, and listeners subscribed to the old advert service have to
 * subscribe to the new one.
 */
#include "runtime/services/Services.h"

#include <SDL.h>

#include "runtime/Runtime.h"
#include "runtime/platform/Log.h"
#include "runtime/services/desktop/DesktopNotificationService.h"
#include "runtime/services/desktop/DesktopShareService.h"
#include "runtime/services/fake/FakeAdService.h"
#include "runtime/services/fake/FakeAnalyticsService.h"
#include "runtime/services/fake/FakeNotificationService.h"
#include "runtime/services/fake/FakeShareService.h"
#include "runtime/services/desktop/HouseAdService.h"
#include "runtime/services/desktop/LocalAnalyticsLog.h"
#include "runtime/services/desktop/UserTimerNotificationService.h"

namespace rt {

Services::Services()
    : ads_(std::make_unique<FakeAdService>()),
      notifications_(std::make_unique<FakeNotificationService>()),
      analytics_(std::make_unique<FakeAnalyticsService>()),
      share_(std::make_unique<FakeShareService>()) {}

Services::~Services() = default;

void Services::installDesktop(Runtime& runtime) {
    Platform& platform = runtime.platform();
    const std::string dataDir = platform.userDataDir();
    installHouseAdverts(runtime);
    // Reminders outlive the game where the user's service manager can keep them; otherwise they
    // live in the running game.
    if (auto timers = UserTimerNotificationService::forThisSession(reminderUnitPrefix(runtime)))
        notifications_ = std::move(timers);
    else
        notifications_ = DesktopNotificationService::forThisSession(runtime.timers());
    analytics_ = std::make_unique<LocalAnalyticsLog>(dataDir + "/" + LocalAnalyticsLog::FILE_NAME, runtime.clock());
    DesktopShareService::Clipboard clipboard;
    // Without a display the function stays empty, and the share service then answers Saved rather
    // than SavedAndCopied.
    if (platform.hasDisplay())
        clipboard = [](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) != 0) Log::write(std::string("share: no clipboard (") + SDL_GetError() + ")");
        };
    share_ = std::make_unique<DesktopShareService>(dataDir + "/" + SHARE_FOLDER, runtime.clock(), clipboard);
}

std::string Services::reminderUnitPrefix(const Runtime& runtime) {
    const auto& descriptor = runtime.appDescriptor();
    const std::string id = descriptor ? descriptor->id : "";
    // An id without a dot is kept whole: rfind gives npos, and npos + 1 wraps to 0. An id that
    // ends in a dot leaves an empty name, as a missing descriptor does, and both become
    // "app-reminder".
    const std::string name = id.substr(id.rfind('.') + 1);
    return (name.empty() ? std::string("app") : name) + "-reminder";
}

// The service puts its overlay on the runtime's stage as it is constructed, so the stage has to
// exist by this call.
HouseAdService& Services::installHouseAdverts(Runtime& runtime) {
    return setAds(std::make_unique<HouseAdService>(runtime, HouseAdService::Settings{}));
}

void Services::disableAdverts() { ads_ = std::make_unique<FakeAdService>(false); }

}  // namespace rt
