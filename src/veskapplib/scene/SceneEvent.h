/*
 * Carries scene requests and notices over the event bus: SceneManager reads scene, param and blur
 * from PUSH, scene and param from CHANGE, scene alone from ATTACH and DETACH, and nothing from
 * POP.
 */
#pragma once

#include <any>
#include <memory>

#include "runtime/display/Event.h"

namespace vesk {

class GameScene;

class SceneEvent : public rt::Event {
public:
    static constexpr const char* CHANGE = "scene_change";
    static constexpr const char* PUSH = "scene_push";
    static constexpr const char* POP = "scene_pop";
    static constexpr const char* ATTACH = "scene_attach";
    static constexpr const char* DETACH = "scene_detach";

    explicit SceneEvent(std::string type, std::shared_ptr<GameScene> scene = nullptr, std::any param = {})
        : rt::Event(std::move(type)), scene(std::move(scene)), param(std::move(param)) {}

    std::shared_ptr<GameScene> scene;
    std::any param;
    // Not a constructor argument: SceneManager::start sets it before queueing a PUSH.
    bool blur = false;
};

}  // namespace vesk
