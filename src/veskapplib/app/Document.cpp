/*
 * Starts and ends the application's services around one root clip. Construction looks up the three
 * layers, then initialize() publishes the stage through LGlobal and starts sound, scenes and the
 * back-key handling; KeyboardManager reads that stage pointer, so it is created after it is set.
 * From then on the frame event drives mainLoop(), which advances the bus and the main process
 * manager while active_ is true. onActivation() flips that flag as the application goes to the
 * background and returns.
 */
#include "veskapplib/app/Document.h"

#include <stdexcept>

#include "runtime/Runtime.h"
#include "runtime/display/Shape.h"
#include "runtime/time/Clock.h"
#include "veskapplib/events/EventStrings.h"
#include "veskapplib/global/LGlobal.h"
#include "veskapplib/save/BaseSaveManager.h"
#include "veskapplib/scene/SceneManager.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/events/EventManager.h"

namespace vesk {

namespace {

const rt::ArtPart<Layer> SCENE_LAYER{"sceneLayer"};
const rt::ArtPart<Layer> ON_THE_SCENE_LAYER{"onTheSceneLayer"};
const rt::ArtPart<Layer> DEBUG_LAYER{"debugLayer"};

}  // namespace

Document::Document(const std::string& symbol) : rt::Clip(symbol) {
    // The layers come first: initialize() dereferences debugLayer_ and sceneLayer_, and layer()
    // throws when a name is missing, so an unsuitable root clip fails before instance_ is
    // published.
    sceneLayer_ = layer(SCENE_LAYER);
    onTheSceneLayer_ = layer(ON_THE_SCENE_LAYER);
    debugLayer_ = layer(DEBUG_LAYER);
    initialize();
}

rt::ArtDeclaration Document::art(const std::string& symbol) {
    return {symbol, {SCENE_LAYER, ON_THE_SCENE_LAYER, DEBUG_LAYER}};
}

Document::~Document() {
    SceneManager::shutdown();
    SoundSystem::shutdown();
    if (LGlobal::stage) {
        LGlobal::stage->removeEventListener(rt::Event::DEACTIVATE, activationListener_);
        LGlobal::stage->removeEventListener(rt::Event::ACTIVATE, activationListener_);
    }
    // What was queued for this run's frames (scene changes, music) must not reach the next one.
    EventManager::instance().clearQueues();
    // A newer Document may have taken the slot; only the current holder clears it.
    if (instance_ == this) instance_ = nullptr;
}

std::shared_ptr<Layer> Document::layer(const rt::ArtPart<Layer>& part) {
    auto l = child(part);
    if (!l) throw std::invalid_argument("the root clip '" + symbolName() + "' has no layer '" + part.path + "'");
    return l;
}

void Document::initialize() {
    instance_ = this;
    active_ = true;
    rt::Stage& stage = rt::Runtime::current().stage();
    LGlobal::stage = &stage;
    stageWidth_ = stage.stageWidth();
    stageHeight_ = stage.stageHeight();
    mainLoopListener_ = rt::Listener([this](rt::Event& e) { mainLoop(e); });
    addEventListener(rt::Event::ENTER_FRAME, mainLoopListener_);
    activationListener_ = rt::Listener([this](rt::Event& e) { onActivation(e); });
    stage.addEventListener(rt::Event::DEACTIVATE, activationListener_);
    mainProcessManager_ = std::make_shared<ProcessManager>();
    // Kept because onActivation() drops the stage to 0.01 frames per second and needs this value
    // to restore it.
    authoringFrameRate_ = static_cast<int>(stage.frameRate());
    debugLayer_->setMouseEnabled(false);
    SoundSystem::initialize();
    SceneManager::init(sceneLayer_.get());
    mainProcessManager_->attach(SceneManager::sceneProcessManager());
    keyboardManager_ = std::make_unique<KeyboardManager>();
}

void Document::exit() { rt::Runtime::current().quit(); }

void Document::setMask() {
    auto m = std::make_shared<rt::Shape>();
    m->fillRect({0, 0, stageWidth_, stageHeight_}, 0x000000, 0);
    addChild(m);
    rt::DisplayObject::setMask(m);
}

void Document::mainLoop(rt::Event&) {
    // Frames can still arrive in the background, at 0.01 per second one in 100 seconds; they are
    // ignored, so this loop advances neither the bus nor the processes.
    if (!active_) return;
    rt::Event update(EventStrings::UPDATE);
    EventManager::instance().dispatchEvent(update);
    EventManager::instance().tick(1000);
    mainProcessManager_->updateProcesses(0);
}

void Document::onActivation(rt::Event& e) {
    rt::Stage& stage = *LGlobal::stage;
    if (e.type() == rt::Event::DEACTIVATE) {
        stage.setFrameRate(0.01);
        if (auto* save = BaseSaveManager::instance()) {
            // Set before save() so that the written record carries the moment of leaving.
            save->setQuitDate(rt::Runtime::current().clock().epochMs());
            save->save();
        }
        stage.addEventListener(rt::Event::ACTIVATE, activationListener_);
        active_ = false;
        rt::Event out(EventStrings::DEACTIVATE);
        EventManager::instance().dispatchEvent(out);
    } else {
        stage.setFrameRate(authoringFrameRate_);
        active_ = true;
        rt::Event out(EventStrings::ACTIVATE);
        EventManager::instance().dispatchEvent(out);
    }
}

}  // namespace vesk
