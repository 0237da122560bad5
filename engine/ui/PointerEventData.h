#pragma once

#include "engine/ui/RaycastResult.h"

#include <glm/glm.hpp>

namespace engine::core {
class SceneObject;
}

namespace engine::ui {

class EventSystem;

// What a pointer event tells its handler. One record per pointer, reused for every event.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    glm::vec2 Position{0.0f};      // screen pixels, origin bottom-left
    glm::vec2 Delta{0.0f};         // since the previous event of this pointer
    glm::vec2 PressPosition{0.0f}; // where the press began
    glm::vec2 ScrollDelta{0.0f};   // of a scroll event
    InputButton Button = InputButton::Left;
    bool Dragging = false;
    bool EligibleForClick = false;
    core::SceneObject* PointerPress = nullptr; // the object that took the press
    core::SceneObject* PointerDrag = nullptr;  // the object being dragged
    RaycastResult PointerCurrentRaycast;       // topmost hit under the pointer now
    RaycastResult PointerPressRaycast;         // topmost hit when the press began
    EventSystem* System = nullptr;
};

} // namespace engine::ui
