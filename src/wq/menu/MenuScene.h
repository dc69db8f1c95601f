#pragma once

#include <memory>

#include "runtime/display/Event.h"
#include "veskapplib/scene/PopupScene.h"

namespace rt {
class Clip;
}

namespace wq {

// The settings and links of the game: the sound settings, the credits, the privacy page, the
// reminders switch and the store's review page. Opened from the counter and the walk; closed by
// a tap beside its board.
class MenuScene : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "MenuScene";
    static constexpr double BLIND_ALPHA = 0.2;
    static constexpr int NOTIFICATION_OFF_FRAME = 1;
    static constexpr int NOTIFICATION_ON_FRAME = 2;
    static constexpr const char* NOTIFICATION_DIALOG_TITLE = "通知設定のお願い";
    static constexpr const char* NOTIFICATION_DIALOG_MESSAGE =
        "iOS側の通知設定がオフになっています。通知を有効にする場合、iOS側の通知設定をオンにして下さい。";
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument naming the first child the artwork lacks.
    MenuScene();

    // The switch shows the stored setting; on an iPhone whose system settings forbid
    // notifications the setting goes off first.
    void start(const std::any& param = {}) override;
    // The sound settings and the credits it opens take its place on screen, and it comes back
    // when they close.
    void setPaused(bool v) override;

    rt::DisplayObject& creditBtn() const { return *creditBtn_; }
    rt::DisplayObject& soundBtn() const { return *soundBtn_; }
    rt::DisplayObject& privacyBtn() const { return *privacyBtn_; }
    rt::Clip& notificationBtn() const { return *notificationBtn_; }
    rt::DisplayObject& reviewBtn() const { return *reviewBtn_; }

private:
    void onNotification(rt::Event&);
    void showNotificationSwitch(bool on);

    std::shared_ptr<rt::DisplayObject> creditBtn_, soundBtn_, privacyBtn_, reviewBtn_;
    std::shared_ptr<rt::Clip> notificationBtn_;
    rt::Listener creditListener_, soundListener_, privacyListener_, reviewListener_;
    rt::Listener notificationListener_{[this](rt::Event& e) { onNotification(e); }};
};

}  // namespace wq
