/*
 * Turns scripted pointer actions into presses, moves and releases on an event system. Each action
 * looks up its event system once through Require, which warns and gives null when there is none,
 * and then sends all its steps to that same system. ClickObject adds checks before the press, so
 * that a click that would not reach the object is refused with a reason.
 */
#include "engine/ui/PointerInput.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <string>

namespace engine::ui {

// A given event system wins over the scene manager, and that over the single scene; each
// constructor sets just one of the three.
EventSystem* PointerInput::Current() const {
    if (_system != nullptr) {
        return _system;
    }
    if (_scenes != nullptr) {
        return EventSystem::Current(*_scenes);
    }
    return _scene != nullptr ? EventSystem::Current(*_scene) : nullptr;
}

EventSystem* PointerInput::Require(const char* operation) const {
    EventSystem* system = Current();
    if (system == nullptr) {
        io::Log::Warning(std::string("PointerInput.") + operation + ": no event system is active");
    }
    return system;
}

// True means that an event system took the call, not that anything lay under the pointer.
bool PointerInput::PointerDown(const glm::vec2& position, PointerEventData::InputButton button) {
    EventSystem* system = Require("PointerDown");
    if (system == nullptr) {
        return false;
    }
    system->PointerDown(position, button);
    return true;
}

bool PointerInput::PointerMove(const glm::vec2& position) {
    EventSystem* system = Require("PointerMove");
    if (system == nullptr) {
        return false;
    }
    system->PointerMove(position);
    return true;
}

bool PointerInput::PointerUp(const glm::vec2& position) {
    EventSystem* system = Require("PointerUp");
    if (system == nullptr) {
        return false;
    }
    system->PointerUp(position);
    return true;
}

core::SceneObject* PointerInput::Click(const glm::vec2& position) {
    EventSystem* system = Require("Click");
    if (system == nullptr) {
        return nullptr;
    }
    system->PointerDown(position);
    return system->PointerUp(position);
}

bool PointerInput::ClickObject(core::SceneObject& object) {
    const auto refuse = [&object](const std::string& why) {
        io::Log::Warning("PointerInput.ClickObject: " + object.Name() + " " + why);
        return false;
    };
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        return refuse("is not active");
    }
    const auto* rect = object.GetComponent<core::RectTransform>();
    if (rect == nullptr) {
        return refuse("has no rectangle");
    }
    if (const auto* selectable = object.GetComponent<Selectable>();
        selectable != nullptr && !selectable->IsInteractable()) {
        return refuse("is not interactable");
    }
    EventSystem* system = Require("ClickObject");
    if (system == nullptr) {
        return false;
    }
    const glm::vec2 centre = rect->WorldRect().Center();
    // The ray cast comes before the press, so a covering object gets no press. A hit on something
    // below the object in the hierarchy, such as a button's label, also counts.
    const RaycastResult top = system->RaycastTop(centre);
    if (!top.IsValid() || !top.Object->GetTransform().IsChildOf(object.GetTransform())) {
        return refuse(top.IsValid() ? "is covered by " + top.Object->Name() : "is not hit by the ray cast");
    }
    system->PointerDown(centre);
    // By now the press and the release have both been delivered; null means that no click came of
    // them.
    if (system->PointerUp(centre) == nullptr) {
        return refuse("took no click");
    }
    return true;
}

bool PointerInput::Drag(const glm::vec2& from, const glm::vec2& to, int steps) {
    EventSystem* system = Require("Drag");
    if (system == nullptr) {
        return false;
    }
    // Without this, zero steps would release with no move at all. Four steps from x 0 to x 100
    // move to 25, 50, 75 and 100, so the pointer is at the target before the release.
    steps = std::max(steps, 1);
    system->PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        system->PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    system->PointerUp(to);
    return true;
}

} // namespace engine::ui
