/*
 * Ties a scene's bus subscriptions and its own process manager to its time on screen: start
 * switches both on, end switches both off. Attaching and detaching are announced on the event bus,
 * where SceneManager adds the scene to its container or removes it.
 */
#include "veskapplib/scene/GameScene.h"

#include "veskapplib/scene/SceneEvent.h"
#include "vesktoolbox/events/EventManager.h"

namespace vesk {

GameScene::GameScene() : MovieProcess("") {}

GameScene::GameScene(const std::string& symbol) : MovieProcess(symbol, "") {}

void GameScene::start(const std::any&) {
    eventListenerManager().addEventListeners();
    processManager_->resume();
}

void GameScene::end() {
    eventListenerManager().removeEventListeners();
    processManager_->stop();
}

void GameScene::popupResume(const std::shared_ptr<GameScene>&) { setPaused(false); }

void GameScene::setPaused(bool v) {
    MovieProcess::setPaused(v);
    if (v)
        processManager_->stop();
    else
        processManager_->resume();
}

void GameScene::setAttached(bool v) {
    MovieProcess::setAttached(v);
    auto self = std::dynamic_pointer_cast<GameScene>(shared_from_this());
    if (v) {
        SceneEvent e(SceneEvent::ATTACH, self);
        EventManager::instance().dispatchEvent(e);
    } else {
        // Ended before DETACH goes out, so the scene's subscriptions and processes are already off
        // when SceneManager takes it off the container.
        end();
        SceneEvent e(SceneEvent::DETACH, self);
        EventManager::instance().dispatchEvent(e);
    }
}

void GameScene::onUpdate(int delta) {
    MovieProcess::onUpdate(delta);
    processManager_->updateProcesses(0);
}

}  // namespace vesk
