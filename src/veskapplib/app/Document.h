#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "veskapplib/app/KeyboardManager.h"
#include "veskapplib/ui/Layer.h"
#include "vesktoolbox/process/ProcessManager.h"

namespace vesk {

// The root display object: owns the main process manager and the three layers, runs the
// per-frame loop, and turns the application's background and return into bus events. Built
// from the root clip of the asset library, whose timeline holds the layers by name; the
// platform adds it to the stage right after construction.
class Document : public rt::Clip {
public:
    explicit Document(const std::string& symbol);
    // What the root clip built from `symbol` holds: the three layers.
    static rt::ArtDeclaration art(const std::string& symbol);
    // Ends the scene and sound systems and drops every event still queued on the bus.
    ~Document() override;

    static Document* instance() { return instance_; }
    // Asks the platform to end the application.
    static void exit();

    bool active() const { return active_; }
    int authoringFrameRate() const { return authoringFrameRate_; }
    ProcessManager& mainProcessManager() { return *mainProcessManager_; }
    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    Layer& sceneLayer() { return *sceneLayer_; }
    Layer& onTheSceneLayer() { return *onTheSceneLayer_; }
    Layer& debugLayer() { return *debugLayer_; }

protected:
    // Runs from the constructor (not virtually: a derived class goes on in its own constructor).
    void initialize();
    // A transparent rectangle over the stage as the root's clipping mask.
    void setMask();
    void mainLoop(rt::Event& e);

private:
    void onActivation(rt::Event& e);
    std::shared_ptr<Layer> layer(const rt::ArtPart<Layer>& part);

    static inline Document* instance_ = nullptr;
    bool active_ = false;
    int authoringFrameRate_ = 0;
    std::shared_ptr<ProcessManager> mainProcessManager_;
    double stageWidth_ = 0;
    double stageHeight_ = 0;
    std::shared_ptr<Layer> sceneLayer_, onTheSceneLayer_, debugLayer_;
    std::unique_ptr<KeyboardManager> keyboardManager_;
    rt::Listener mainLoopListener_, activationListener_;
};

}  // namespace vesk
