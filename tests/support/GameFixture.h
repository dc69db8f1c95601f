#pragma once

#include <memory>
#include <string>

#include "GameLibrary.h"
#include "HeadlessRun.h"

#include "Config.h"
#include "Gacha.h"
#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/Log.h"
#include "runtime/tween/TweenEngine.h"
#include "veskapplib/app/Document.h"
#include "veskapplib/scene/SceneManager.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/events/EventManager.h"
#include "wq/data/ContentFile.h"
#include "wq/save/SaveDataManager.h"
#include "wq/sound/SoundManager.h"

namespace testsupport {

// A headless run of the game's own parts: the real asset library with every game class bound,
// a plain root object (not the start-up class, so a test builds only the scenes it needs), a
// fresh save record in a temporary data folder and the shipped sounds on the null device.
// Frames run by hand.
class GameFixture : public HeadlessRun {
public:
    static std::shared_ptr<rt::Library> library() { return gameLibrary(); }

    GameFixture() : HeadlessRun("", library()->frameRate()) {
        wq::ContentFile::setDataDirectory(std::string(MUNYARI_ASSET_DIR) + "/data");
        runtime.setLibrary(library());
        runtime.tweens().registerColorProperties();
        runtime.tweens().registerTextProperties();
        root = std::make_shared<vesk::Document>(Gacha::SYMBOL);
        runtime.stage().addChild(root);
        record = std::make_unique<wq::SaveDataManager>(Config::SAVE_FILE_VERSION);
        wq::SoundManager::init(MUNYARI_SOUND_DIR);
    }
    ~GameFixture() {
        runtime.stage().removeChildren();
        root.reset();
    }

    void tap(double x, double y) { queueTap(x, y); }

    std::shared_ptr<vesk::Document> root;
    std::unique_ptr<wq::SaveDataManager> record;
};

}  // namespace testsupport
