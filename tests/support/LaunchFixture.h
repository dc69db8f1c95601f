#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "GameLibrary.h"
#include "HeadlessRun.h"

#include "Gacha.h"
#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Platform.h"
#include "runtime/services/fake/FakeAdService.h"
#include "runtime/services/fake/FakeAnalyticsService.h"
#include "runtime/services/fake/FakeNotificationService.h"
#include "runtime/services/Services.h"
#include "veskapplib/scene/PopupScene.h"
#include "veskapplib/scene/SceneManager.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/data/ContentFile.h"
#include "wq/data/EventFlagManager.h"
#include "wq/game/DataManager.h"

namespace testsupport {

// A data folder that outlives one launch, so a test can quit and launch again.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "munyari-flow-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// One launch of the whole game, headless, as the binary runs it: the real library, the start-up
// class as the root, the recording fakes for the services (installed before the start-up, as
// the platform does). Frames run by hand; input goes in through the platform.
class Launch : public HeadlessRun {
public:
    static std::shared_ptr<rt::Library> library() { return gameLibrary(); }

    explicit Launch(const std::string& dataDir)
        : HeadlessRun(dataDir, library()->frameRate()) {
        rt::Log::toSink([this](const std::string& line) { log += line + "\n"; });
        wq::ContentFile::setDataDirectory(std::string(MUNYARI_ASSET_DIR) + "/data");
        runtime.setLibrary(library());
        ads = &runtime.services().setAds(std::make_unique<rt::FakeAdService>());
        notifications = &runtime.services().setNotifications(std::make_unique<rt::FakeNotificationService>());
        analytics = &runtime.services().setAnalytics(std::make_unique<rt::FakeAnalyticsService>());
        root = std::dynamic_pointer_cast<Gacha>(library()->create(Gacha::SYMBOL));
        runtime.stage().addChild(root);
    }
    ~Launch() {
        runtime.stage().removeChildren();
        root.reset();
        rt::Log::toSink(nullptr);
    }

    // A click, delivered in one frame.
    void tap(double x, double y) {
        queueTap(x, y);
        runFrames(1);
    }
    void goToBackground() {
        platform.injectInput({rt::InputEvent::Kind::Deactivate, {}});
        runFrames(1);
    }
    void comeBack() {
        platform.injectInput({rt::InputEvent::Kind::Activate, {}});
        runFrames(1);
    }
    // A first launch in the folder whose opening story counts as told, left at once: the next
    // launch there opens at the counter with a launch story.
    static void launchOnceAndTellTheOpeningStory(const std::string& dataDir) {
        Launch first(dataDir);
        first.runFrames(1);
        wq::EventFlagManager::setFlag(wq::EventFlagManager::INTRO, true);
        wq::EventFlagManager::setFlag(wq::EventFlagManager::FIRST_LAUNCH, false);
        first.goToBackground();
    }

    // Closes the popup on top, if any (a launch story, a prize), and lets its closing run out.
    void closeTopPopup() {
        if (auto popup = std::dynamic_pointer_cast<vesk::PopupScene>(vesk::SceneManager::currentScene())) popup->pop();
        runSeconds(1.5);
    }
    static void setCoins(int coins) {
        wq::DataManager::minusCoin(wq::DataManager::currentCoin());
        wq::DataManager::plusCoin(coins);
    }

    // The stage as the window shows it at 1x, written to DIR/NAME.png, to be looked at.
    void look(const std::string& dir, const std::string& name) {
        std::filesystem::create_directories(dir);
        rt::Renderer::snapshot(runtime.stage(), 480, 854, rt::Matrix{}, 0xFF000000 | library()->stageColor())
            ->writePng(dir + "/" + name + ".png");
    }

    template <class T>
    bool onTop() const {
        return std::dynamic_pointer_cast<T>(vesk::SceneManager::currentScene()) != nullptr;
    }

    rt::FakeAdService* ads = nullptr;
    rt::FakeNotificationService* notifications = nullptr;
    rt::FakeAnalyticsService* analytics = nullptr;
    std::shared_ptr<Gacha> root;
    std::string log;
};

}  // namespace testsupport
