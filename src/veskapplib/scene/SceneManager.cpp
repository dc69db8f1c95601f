/*
 * Runs the scenes from one static State that holds the registry and the stack. A start request
 * finds its scene by class and reaches change or push, directly or through the event queue; these
 * update the stack and attach the scene to the process manager. The scene's setAttached then
 * dispatches ATTACH or DETACH, and onEvent answers by adding the scene to the container or
 * removing it. init must run before a scene starts, as it supplies the container, the process
 * manager and the subscriptions.
 */
#include "veskapplib/scene/SceneManager.h"

#include <algorithm>

#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/platform/Log.h"
#include "runtime/render/DrawAhead.h"
#include "veskapplib/scene/PopupScene.h"
#include "veskapplib/scene/SceneEvent.h"
#include "vesktoolbox/events/EventManager.h"

namespace vesk {

namespace {

struct State {
    // Not owned: the container given to init has to outlive its use here.
    rt::Container* sprite = nullptr;
    std::shared_ptr<ProcessManager> sceneProcessManager;
    // The back is the current scene; the front is the one baseChange swaps.
    std::vector<std::shared_ptr<GameScene>> stack;
    // Holds its own references, so a scene that leaves the stack stays alive and can be started
    // again.
    std::vector<std::shared_ptr<GameScene>> scenes;
    rt::Listener listener;
};

State& state() {
    static State s;
    return s;
}

const char* kEvents[] = {SceneEvent::CHANGE, SceneEvent::POP, SceneEvent::PUSH, SceneEvent::ATTACH,
                         SceneEvent::DETACH};

// Null for a null scene, for a base scene, and for a scene typed as popup that is not a
// PopupScene.
std::shared_ptr<PopupScene> asPopup(const std::shared_ptr<GameScene>& s) {
    return s && s->type() == GameScene::TYPE_POPUP ? std::dynamic_pointer_cast<PopupScene>(s) : nullptr;
}

void tweenBlind(const std::shared_ptr<rt::Shape>& blind, double to, double seconds, std::function<void()> done) {
    // No curve is named for the blind; easeOutCubic matches the screen flashes.
    rt::Runtime::current().tweens().addTween(blind, {{"alpha", to}}, {seconds, 0, "easeOutCubic", std::move(done)});
}

}  // namespace

void SceneManager::init(rt::Container* container) {
    State& s = state();
    s.sprite = container;
    s.sceneProcessManager = std::make_shared<ProcessManager>();
    s.listener = rt::Listener([](rt::Event& e) { onEvent(e); });
    for (const char* name : kEvents) EventManager::instance().addEventListener(name, s.listener);
}

void SceneManager::shutdown() {
    State& s = state();
    if (s.sceneProcessManager) {
        while (!s.stack.empty()) {
            auto top = s.stack.back();
            s.stack.pop_back();
            s.sceneProcessManager->detach(top.get());
        }
    }
    // Unsubscribed only after the scenes have left, because onEvent must still answer their DETACH
    // events to clear the container.
    for (const char* name : kEvents) EventManager::instance().removeEventListener(name, s.listener);
    s = State{};
}

bool SceneManager::registerScene(std::shared_ptr<GameScene> scene) {
    // typeid looks at the object's real class, so a subclass of a registered scene counts as a
    // scene of its own. The pointer must not be null.
    if (getScene(typeid(*scene))) return false;
    state().scenes.push_back(std::move(scene));
    return true;
}

std::shared_ptr<GameScene> SceneManager::getScene(std::type_index cls) {
    // An exact match: asking for a base class does not find a scene registered as a class derived
    // from it.
    for (const auto& s : state().scenes)
        if (std::type_index(typeid(*s)) == cls) return s;
    return nullptr;
}

std::shared_ptr<GameScene> SceneManager::currentScene() {
    const auto& st = state().stack;
    return st.empty() ? nullptr : st.back();
}

const std::vector<std::shared_ptr<GameScene>>& SceneManager::stack() { return state().stack; }
void SceneManager::drawAhead(std::type_index cls) {
    State& s = state();
    if (auto scene = getScene(cls); scene && s.sprite) rt::DrawAhead::instance().request(scene, s.sprite->shared_from_this());
}

rt::Container* SceneManager::sprite() { return state().sprite; }
const std::vector<std::shared_ptr<GameScene>>& SceneManager::scenes() { return state().scenes; }
const std::shared_ptr<ProcessManager>& SceneManager::sceneProcessManager() { return state().sceneProcessManager; }

void SceneManager::start(std::type_index cls, const std::any& param, bool queue, bool blur) {
    auto scene = getScene(cls);
    if (!scene) {
        rt::Log::write(std::string("SceneManager: no registered scene of class ") + cls.name());
        return;
    }
    if (auto popup = asPopup(scene)) {
        // Also stored on the popup, because a POP event carries no blur value and pop needs to
        // know whether to clear the filter below.
        popup->setBlurFlag(blur);
        auto e = std::make_shared<SceneEvent>(SceneEvent::PUSH, scene, param);
        e->blur = blur;
        EventManager::instance().queueEvent(e);
        return;
    }
    if (queue)
        EventManager::instance().queueEvent(std::make_shared<SceneEvent>(SceneEvent::CHANGE, scene, param));
    else
        change(scene, param);
}

void SceneManager::change(const std::shared_ptr<GameScene>& scene, const std::any& param) {
    State& s = state();
    // Empties the stack from the top down. If the requested scene is itself on the stack, it is
    // detached here and attached again below, so a restart passes through end and start.
    while (!s.stack.empty()) {
        auto top = s.stack.back();
        s.stack.pop_back();
        s.sceneProcessManager->detach(top.get());
        // A popup's blind does not outlive the popup when the whole stack goes.
        if (auto popup = asPopup(top); popup && popup->blind()) {
            rt::Runtime::current().tweens().removeTweens(popup->blind().get());
            s.sprite->removeChild(popup->blind().get());
        }
    }
    s.sceneProcessManager->attach(scene);
    s.stack.push_back(scene);
    // Started after the attach, since start resumes the scene's processes and attaching is what
    // puts it on screen.
    scene->start(param);
}

void SceneManager::baseChange(std::type_index cls, const std::any& param) {
    State& s = state();
    auto scene = getScene(cls);
    if (s.stack.empty()) {
        rt::Log::write("ベースのシーンが存在しないため削除できません");
        return;
    }
    if (!scene) {
        rt::Log::write(std::string("SceneManager: no registered scene of class ") + cls.name());
        return;
    }
    if (s.stack.size() == 1) {
        // Nothing above the base to resume it later: an ordinary change.
        change(scene, param);
        return;
    }
    auto old = s.stack.front();
    s.sceneProcessManager->detach(old.get());
    // Swapped in place, so the popups keep their positions in the stack; onEvent likewise inserts
    // a base scene at index 0, beneath their clips.
    s.stack.front() = scene;
    s.sceneProcessManager->attach(scene);
    scene->start(param);
    // Has to follow start, which resumes the scene's processes and would undo an earlier pause.
    // popupResume lifts the pause when the popup above is popped.
    scene->setPaused(true);
}

void SceneManager::push(const std::shared_ptr<GameScene>& scene, const std::any& param, bool blur) {
    State& s = state();
    // Two taps in one frame would otherwise list the same popup twice.
    if (std::find(s.stack.begin(), s.stack.end(), scene) != s.stack.end()) {
        rt::Log::write("SceneManager: the scene is already on the stack; push ignored");
        return;
    }
    auto current = currentScene();
    if (current) current->setPaused(true);
    if (auto popup = asPopup(scene)) {
        if (blur && current) current->setFilters({rt::BlurFilter{10, 10, rt::BlurFilter::MEDIUM}});
        if (auto blind = popup->blind()) {
            blind->setAlpha(0);
            // Fades the shape's alpha to 1, not to blindAlpha: the dimming is already in the fill,
            // so a blindAlpha of 0.5 ends at 0.5 × 1 = 0.5.
            tweenBlind(blind, 1, 1.0, nullptr);
            // Added before the popup is attached. The popup is then added on top, which leaves the
            // blind between it and the scene below.
            s.sprite->addChild(blind);
        }
    }
    s.stack.push_back(scene);
    s.sceneProcessManager->attach(scene);
    scene->start(param);
}

void SceneManager::pop() {
    State& s = state();
    if (s.stack.empty()) {
        rt::Log::write("SceneManager: nothing to pop");
        return;
    }
    auto popped = s.stack.back();
    s.stack.pop_back();
    s.sceneProcessManager->detach(popped.get());
    auto current = currentScene();
    if (auto popup = asPopup(popped)) {
        if (popup->blurFlag() && current) current->setFilters({});
        if (auto blind = popup->blind()) {
            rt::Container* sprite = s.sprite;
            // Held weakly so the callback does not itself keep the blind alive; if the blind is
            // gone when the 0.5 s fade ends, the removal is skipped.
            std::weak_ptr<rt::Shape> weak = blind;
            tweenBlind(blind, 0, 0.5, [sprite, weak] {
                if (auto b = weak.lock()) sprite->removeChild(b.get());
            });
        }
    }
    if (current) current->popupResume(popped);
}

void SceneManager::onEvent(rt::Event& e) {
    const auto& se = e.as<SceneEvent>();
    State& s = state();
    const std::string& type = e.type();
    if (type == SceneEvent::CHANGE) {
        change(se.scene, se.param);
    } else if (type == SceneEvent::PUSH) {
        push(se.scene, se.param, se.blur);
    } else if (type == SceneEvent::POP) {
        pop();
    } else if (type == SceneEvent::ATTACH) {
        // Base scenes go to the bottom and others to the top, so the drawing order follows the
        // stack.
        if (se.scene->type() == GameScene::TYPE_BASE)
            s.sprite->addChildAt(se.scene, 0);
        else
            s.sprite->addChild(se.scene);
    } else if (type == SceneEvent::DETACH) {
        s.sprite->removeChild(se.scene.get());
    }
}

}  // namespace vesk
