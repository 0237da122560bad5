#pragma once

#include "engine/ui/PointerEventData.h"

#include <glm/glm.hpp>

namespace engine::core {
class Scene;
class SceneManager;
class SceneObject;
} // namespace engine::core

namespace engine::ui {

class EventSystem;

// The pointer as tests and the windowed driver press it. Every call finds the current event
// system anew (EventSystem::Current), unless it was given one event system to drive; without an
// event system the call is refused with a warning.
class PointerInput {
public:
    explicit PointerInput(const core::SceneManager& scenes)
        : _scenes(&scenes) {}
    explicit PointerInput(const core::Scene& scene)
        : _scene(&scene) {}
    explicit PointerInput(EventSystem& system)
        : _system(&system) {}

    EventSystem* Current() const;

    bool PointerDown(const glm::vec2& position,
                     PointerEventData::InputButton button = PointerEventData::InputButton::Left);
    bool PointerMove(const glm::vec2& position);
    bool PointerUp(const glm::vec2& position);

    // Press and release at one point; answers the object whose click handlers heard it, or null.
    core::SceneObject* Click(const glm::vec2& position);
    // Clicks the centre of the object's rectangle. Refused, with a warning naming the object, when
    // it is inactive in the hierarchy, has no rectangle, carries a widget that is not interactable,
    // is not what the ray cast hits at that point (covered, or under a group that blocks raycasts),
    // or when nothing there takes clicks.
    bool ClickObject(core::SceneObject& object);
    // Press at `from`, move to `to` in `steps` equal moves (at least one), release at `to`.
    bool Drag(const glm::vec2& from, const glm::vec2& to, int steps = 4);

private:
    EventSystem* Require(const char* operation) const;

    const core::SceneManager* _scenes = nullptr;
    const core::Scene* _scene = nullptr;
    EventSystem* _system = nullptr;
};

} // namespace engine::ui
