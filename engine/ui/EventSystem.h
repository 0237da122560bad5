#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UiClipper.h"

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine::core {
class Scene;
class SceneManager;
} // namespace engine::core

namespace engine::ui {

class Canvas;

// Routes the pointer to the UI. It casts against every root canvas of the loaded scenes (of its
// own scene until Init gives it the scene manager) and turns presses, moves and releases into
// pointer events:
//   press    → pointer-down to the handler under the pointer (else the click handler takes the press);
//   move     → once the pointer is DragThreshold pixels from the press, begin-drag to the drag
//              handler, then a drag event per move; a drag taken by another object than the one
//              pressed ends that press without a click;
//   release  → pointer-up to the pressed object, click when the click handler under the pointer is
//              the pressed one, then after a drag: drop under the pointer, drop to the dragged
//              object when it is a drop handler too, end-drag.
// A release at a new position first moves there. Handlers may change the tree while they run.
class EventSystem : public core::Component {
public:
    static constexpr std::string_view Tag = "EventSystem";

    // Casts against every loaded scene instead of only its own.
    void Init(const core::SceneManager& scenes) { _scenes = &scenes; }

    // The event system to use now, looked up on every call so a destroyed one is never kept:
    // the active one on an object tagged "EventSystem", else the first active one; null when none.
    static EventSystem* Current(const core::SceneManager& scenes);
    static EventSystem* Current(const core::Scene& scene);

    // Every raycast-target graphic under the point, topmost first, into `out` (cleared first).
    // Skipped: inactive objects, disabled graphics, graphics that are no raycast target, and
    // subtrees under a canvas group that blocks no raycasts, and what a mask or a scroll view cuts
    // off. Higher canvas sort orders are on top,
    // then later canvases, then later-drawn nodes (children over parents, later siblings over
    // earlier ones). Allocates nothing once `out` and the canvas list have grown.
    void RaycastAll(const glm::vec2& screenPoint, std::vector<RaycastResult>& out);
    // The topmost result, or an invalid one.
    RaycastResult RaycastTop(const glm::vec2& screenPoint);
    bool IsPointerOverUI(const glm::vec2& screenPoint) { return RaycastTop(screenPoint).IsValid(); }

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0.0f ? 0.0f : pixels; }

    // Pointer input; PointerInput drives these for tests and the windowed driver.
    void PointerDown(const glm::vec2& position,
                     PointerEventData::InputButton button = PointerEventData::InputButton::Left);
    void PointerMove(const glm::vec2& position);
    // The object whose click handlers heard a click, or null.
    core::SceneObject* PointerUp(const glm::vec2& position);
    // A scroll at a point, to the scroll handler under it; answers the object that took it, or null.
    core::SceneObject* Scroll(const glm::vec2& position, const glm::vec2& delta);
    bool IsPointerDown() const { return _pointerDown; }
    const PointerEventData& Pointer() const { return _pointer; }

    // Handler lookups: does the object have an enabled handler of this kind; the first object from
    // `start` upwards that has one.
    template <class Handler>
    static bool HasHandler(const core::SceneObject& object);
    template <class Handler>
    static core::SceneObject* GetEventHandler(core::SceneObject* start);
    // Calls `call(handler)` for each enabled handler on the object; false when it has none.
    template <class Handler, class Call>
    static bool Execute(core::SceneObject& object, const Call& call);
    // Execute on GetEventHandler(start); answers the object that handled it, or null.
    template <class Handler, class Call>
    static core::SceneObject* ExecuteHierarchy(core::SceneObject* start, const Call& call);

protected:
    void OnDisable() override;

private:
    void CastCanvas(const core::Transform& node, const glm::vec2& point, int sortOrder, std::uint32_t canvas,
                    bool blocks, core::Rect clip, std::uint32_t& depth, std::vector<RaycastResult>& out);
    void Release();

    const core::SceneManager* _scenes = nullptr;
    float _dragThreshold = 10.0f;
    bool _pointerDown = false;
    PointerEventData _pointer;
    std::vector<Canvas*> _canvases;
    std::vector<RaycastResult> _results;
    UiClipper _clipper;
};

template <class Handler>
bool EventSystem::HasHandler(const core::SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        core::Component& component = object.ComponentAt(i);
        if (component.IsActiveAndEnabled() && dynamic_cast<Handler*>(&component) != nullptr) {
            return true;
        }
    }
    return false;
}

template <class Handler>
core::SceneObject* EventSystem::GetEventHandler(core::SceneObject* start) {
    for (core::Transform* node = start != nullptr ? &start->GetTransform() : nullptr; node != nullptr;
         node = node->Parent()) {
        if (HasHandler<Handler>(node->Object())) {
            return &node->Object();
        }
    }
    return nullptr;
}

template <class Handler, class Call>
bool EventSystem::Execute(core::SceneObject& object, const Call& call) {
    bool handled = false;
    // Index loop and a fresh check per component: a handler may add components or deactivate.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        core::Component& component = object.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) {
            continue;
        }
        if (auto* handler = dynamic_cast<Handler*>(&component)) {
            call(*handler);
            handled = true;
        }
    }
    return handled;
}

template <class Handler, class Call>
core::SceneObject* EventSystem::ExecuteHierarchy(core::SceneObject* start, const Call& call) {
    core::SceneObject* target = GetEventHandler<Handler>(start);
    if (target != nullptr) {
        Execute<Handler>(*target, call);
    }
    return target;
}

} // namespace engine::ui
