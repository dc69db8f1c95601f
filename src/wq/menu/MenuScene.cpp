/*
 * Runs the menu popup: four of its buttons open another scene or leave for an outside page, and
 * the fifth switches notifications. The stored flag in SaveDataManager is the one source for the
 * switch. start() and onNotification() both correct that flag against the system's permission and
 * only then draw it through showNotificationSwitch(). While another scene has the menu paused, the
 * menu is hidden.
 */
#include "wq/menu/MenuScene.h"

#include <string>

#include "Config.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/InputEvents.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Platform.h"
#include "runtime/services/Services.h"
#include "veskapplib/app/AppInfo.h"
#include "veskapplib/app/AppUtils.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/menu/CreditScene.h"
#include "wq/menu/SoundSettings.h"
#include "wq/save/SaveDataManager.h"

namespace wq {

namespace {

const rt::ArtPart<rt::DisplayObject> CREDIT_BTN{"creditBtn"};
const rt::ArtPart<rt::DisplayObject> SOUND_BTN{"soundBtn"};
const rt::ArtPart<rt::DisplayObject> PRIVACY_BTN{"privacyBtn"};
const rt::ArtPart<rt::Clip> NOTIFICATION_BTN{
    "notificationBtn", {.frames = {MenuScene::NOTIFICATION_OFF_FRAME, MenuScene::NOTIFICATION_ON_FRAME}}};
const rt::ArtPart<rt::DisplayObject> REVIEW_BTN{"reviewBtn"};

rt::NotificationService& notifications() { return rt::Runtime::current().services().notifications(); }

// Only an iPhone's player can refuse notifications, in the system settings.
bool systemForbidsNotifications() {
    // False on other platforms and where the service is unsupported, so there the stored flag
    // alone decides. On iOS a supported service without a registration is read as a refusal.
    return vesk::AppInfo::isIOS() && notifications().isSupported() && !notifications().isRegistered();
}

}  // namespace

rt::ArtDeclaration MenuScene::art() {
    return {SYMBOL, {CREDIT_BTN, SOUND_BTN, PRIVACY_BTN, NOTIFICATION_BTN, REVIEW_BTN}};
}

// The credit, sound, privacy and review listeners capture nothing, as they only call static
// functions. The notification listener is bound to this object in the header because it redraws
// the switch.
MenuScene::MenuScene()
    : vesk::PopupScene(SYMBOL, true, BLIND_ALPHA, true),
      creditBtn_(requiredChild(CREDIT_BTN)),
      soundBtn_(requiredChild(SOUND_BTN)),
      privacyBtn_(requiredChild(PRIVACY_BTN)),
      reviewBtn_(requiredChild(REVIEW_BTN)),
      notificationBtn_(requiredChild(NOTIFICATION_BTN)),
      creditListener_([](rt::Event&) { vesk::SceneManager::start<CreditScene>(); }),
      soundListener_([](rt::Event&) { vesk::SceneManager::start<SoundSettings>(); }),
      privacyListener_([](rt::Event&) { vesk::AppUtils::openUrl(std::string(Config::PRIVACY_URL)); }),
      reviewListener_([](rt::Event&) { vesk::AppUtils::gotoMyStore(std::string(Config::IOS_APP_ID), true); }) {
    setPosition(240, 427);
    // The two frames are states of the switch and no animation, so the clip is held still until
    // start() picks one.
    notificationBtn_->stop();
    creditBtn_->addEventListener(rt::PointerEvent::CLICK, creditListener_);
    soundBtn_->addEventListener(rt::PointerEvent::CLICK, soundListener_);
    privacyBtn_->addEventListener(rt::PointerEvent::CLICK, privacyListener_);
    notificationBtn_->addEventListener(rt::PointerEvent::CLICK, notificationListener_);
    reviewBtn_->addEventListener(rt::PointerEvent::CLICK, reviewListener_);
}

void MenuScene::start(const std::any& param) {
    vesk::PopupScene::start(param);
    SaveDataManager& record = *SaveDataManager::instance();
    // This only ever turns the flag off. When the permission comes back later, the player has to
    // tap the switch to turn it on again.
    if (systemForbidsNotifications()) record.setNotificationFlag(false);
    showNotificationSwitch(record.notificationFlag());
}

void MenuScene::setPaused(bool v) {
    vesk::PopupScene::setPaused(v);
    // Visibility is the exact opposite of the pause, so any pause hides the menu, whatever caused
    // it.
    setVisible(!v);
}

void MenuScene::onNotification(rt::Event&) {
    SaveDataManager& record = *SaveDataManager::instance();
    // The flag is flipped first and the new value tested, so switching off never raises the
    // dialog. Switching on while the system forbids it goes off, on, and off again, followed by
    // the alert.
    record.setNotificationFlag(!record.notificationFlag());
    if (record.notificationFlag() && systemForbidsNotifications()) {
        record.setNotificationFlag(false);
        rt::Log::write(NOTIFICATION_DIALOG_TITLE);
        rt::Runtime::current().platform().alert(std::string(NOTIFICATION_DIALOG_TITLE) + "\n" +
                                                NOTIFICATION_DIALOG_MESSAGE);
    }
    // Read back from the record, since a refused switch-on has just been undone and must show the
    // off frame.
    showNotificationSwitch(record.notificationFlag());
}

void MenuScene::showNotificationSwitch(bool on) {
    notificationBtn_->gotoAndStop(on ? NOTIFICATION_ON_FRAME : NOTIFICATION_OFF_FRAME);
}

}  // namespace wq
