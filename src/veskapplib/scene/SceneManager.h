#pragma once

#include <any>
#include <memory>
#include <typeindex>
#include <vector>

#include "vesktoolbox/process/ProcessManager.h"

namespace rt {
class Container;
class Event;
}  // namespace rt

namespace vesk {

class GameScene;

// The stack of scenes on screen: one base scene at the bottom, popups above it; only the top
// one is current. Start requests travel queued on the bus, so a scene never changes in the
// middle of the handler that asked for it.
class SceneManager {
public:
    static void init(rt::Container* container);
    // Ends the run: every scene leaves, the registry and the subscriptions go.
    static void shutdown();

    // False (and nothing registered) when a scene of exactly that class is registered already.
    static bool registerScene(std::shared_ptr<GameScene> scene);
    static std::shared_ptr<GameScene> getScene(std::type_index cls);
    template <class T>
    static std::shared_ptr<T> getScene() {
        return std::dynamic_pointer_cast<T>(getScene(typeid(T)));
    }
    static std::shared_ptr<GameScene> currentScene();
    static const std::vector<std::shared_ptr<GameScene>>& stack();

    // A base scene replaces the stack (queued, or at once with queue false); a popup is pushed
    // over the current scene, always queued.
    static void start(std::type_index cls, const std::any& param = {}, bool queue = true, bool blur = false);
    template <class T>
    static void start(const std::any& param = {}, bool queue = true, bool blur = false) {
        start(typeid(T), param, queue, blur);
    }
    static void change(const std::shared_ptr<GameScene>& scene, const std::any& param = {});
    // Replaces only the base scene under the popups; the new base is started and paused.
    static void baseChange(std::type_index cls, const std::any& param = {});

    // The scene of that class is about to be started: its art is rasterised in the frames
    // before it shows (a flash or a crossing to black hides the wait), as it is now.
    static void drawAhead(std::type_index cls);
    template <class T>
    static void drawAhead() {
        drawAhead(typeid(T));
    }

    static rt::Container* sprite();
    static const std::vector<std::shared_ptr<GameScene>>& scenes();
    static const std::shared_ptr<ProcessManager>& sceneProcessManager();

private:
    static void push(const std::shared_ptr<GameScene>& scene, const std::any& param, bool blur);
    static void pop();
    static void onEvent(rt::Event& e);
};

}  // namespace vesk
