#pragma once

#include <any>
#include <memory>

#include "vesktoolbox/process/MovieProcess.h"
#include "vesktoolbox/process/ProcessManager.h"

namespace vesk {

class SceneManager;

// A screen: a timeline clip that is a process with a process manager of its own. Built once,
// registered by class, and started and ended many times.
class GameScene : public MovieProcess {
public:
    static constexpr int TYPE_POPUP = 0;
    static constexpr int TYPE_BASE = 1;

    // An empty scene (tests, and scenes that build their content in code).
    GameScene();
    // A scene drawn in the asset library.
    explicit GameScene(const std::string& symbol);

    // Makes the recorded subscriptions and resumes the scene's processes. Called after every
    // attach; overrides call it first, then set themselves up from `param`.
    virtual void start(const std::any& param = {});
    // Undoes the recorded subscriptions and pauses the scene's processes (they stay listed).
    // Called on every detach; overrides call it first.
    virtual void end();
    // Called on the new top scene after a popup above it was popped; unpauses it.
    virtual void popupResume(const std::shared_ptr<GameScene>& popped);

    // Also pauses or resumes every process of the scene's manager.
    void setPaused(bool v) override;
    // Entering the list puts the scene on screen ("scene_attach"); leaving it ends the scene,
    // then takes it off ("scene_detach").
    void setAttached(bool v) override;
    // The update of a process, then the scene's own processes.
    void onUpdate(int deltaMilliseconds) override;

    ProcessManager& processManager() { return *processManager_; }
    int type() const { return type_; }

protected:
    int type_ = TYPE_BASE;

private:
    std::shared_ptr<ProcessManager> processManager_ = std::make_shared<ProcessManager>();
};

}  // namespace vesk
