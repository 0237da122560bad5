/*
 * Finds what lies under a screen point by walking the canvas trees, and turns raw pointer input
 * into calls on handler components. RaycastAll collects hits through CastCanvas and sorts them
 * topmost first; RaycastTop picks the first for the pointer methods. PointerDown fills one shared
 * record with the pressed object and the drag target, PointerMove and PointerUp act on that
 * record, and Release clears the gesture from it. Scroll uses a record of its own.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Cutout.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine::ui {

namespace {

EventSystem* Usable(core::SceneObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    auto* system = object->GetComponent<EventSystem>();
    return system != nullptr && system->IsActiveAndEnabled() ? system : nullptr;
}

EventSystem* Usable(EventSystem* system) {
    return system != nullptr && system->IsActiveAndEnabled() ? system : nullptr;
}

bool IsCutout(const core::SceneObject& object) {
    const auto* cutout = object.GetComponent<Cutout>();
    return cutout != nullptr && cutout->Enabled();
}

bool IsInsideGraphic(const core::SceneObject& object, const glm::vec2& point) {
    const auto* graphic = object.GetComponent<Graphic>();
    return graphic != nullptr && graphic->Enabled() && graphic->IsRaycastLocationValid(point);
}

} // namespace

EventSystem* EventSystem::Current(const core::SceneManager& scenes) {
    // A tagged system that is inactive or disabled does not end the search; the lookup by type
    // still runs.
    if (EventSystem* tagged = Usable(scenes.FindWithTag(Tag))) {
        return tagged;
    }
    return Usable(scenes.FindComponentOfType<EventSystem>());
}

EventSystem* EventSystem::Current(const core::Scene& scene) {
    if (EventSystem* tagged = Usable(scene.FindWithTag(Tag))) {
        return tagged;
    }
    return Usable(scene.FindComponentOfType<EventSystem>());
}

void EventSystem::RaycastAll(const glm::vec2& screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    if (_scenes != nullptr) {
        _scenes->FindComponentsOfType<Canvas>(false, _canvases);
    } else {
        GetScene().FindComponentsOfType<Canvas>(false, _canvases);
    }
    std::uint32_t canvasIndex = 0;
    for (Canvas* canvas : _canvases) {
        // Nested canvases are reached by the walk down from their root, so casting them here too
        // would list their graphics twice.
        if (!canvas->Enabled() || !canvas->IsRootCanvas()) {
            continue;
        }
        // Groups above a root canvas still count.
        const core::Transform* parent = canvas->GetTransform().Parent();
        const bool blocks = parent == nullptr || CanvasGroup::EffectiveBlocksRaycasts(parent->Object());
        std::uint32_t depth = 0;
        _clipper.Reset();
        const core::Rect everywhere{glm::vec2(-1e9f), glm::vec2(1e9f)};
        CastCanvas(canvas->GetTransform(), screenPoint, canvas->SortOrder(), canvasIndex++, blocks,
                   everywhere, depth, out);
    }
    // Depth restarts at 0 for each root canvas, so it is compared only within one canvas: sort
    // order 5 at depth 0 beats sort order 0 at depth 40.
    std::sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.SortOrder != b.SortOrder) {
            return a.SortOrder > b.SortOrder;
        }
        if (a.Canvas != b.Canvas) {
            return a.Canvas > b.Canvas;
        }
        return a.Depth > b.Depth;
    });
}

// `clip` and `blocks` are copies, so what a node changes reaches its own subtree and not its
// siblings, while `depth` is shared by the whole canvas walk to number graphics in drawing order.
void EventSystem::CastCanvas(const core::Transform& node, const glm::vec2& point, int sortOrder,
                             std::uint32_t canvas, bool blocks, core::Rect clip, std::uint32_t& depth,
                             std::vector<RaycastResult>& out) {
    core::SceneObject& object = node.Object();
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        return;
    }
    // Paired through `mark` with the Leave at the end. The early return for inactive objects comes
    // before it, so the two stay balanced.
    const std::size_t mark = _clipper.Enter(object, clip);
    // Cut off here: nothing below can be hit, though it still counts in the drawing order.
    const bool visible = clip.Contains(point);
    // Groups are settled in a pass of their own, so a group also counts for graphics that come
    // before it in the component list.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(&object.ComponentAt(i));
            group && group->Enabled()) {
            blocks =
                group->IgnoreParentGroups() ? group->BlocksRaycasts() : blocks && group->BlocksRaycasts();
        }
    }
    const bool hole = IsCutout(object);
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
        if (graphic == nullptr || !graphic->Enabled()) {
            continue;
        }
        // Numbered before the hit tests, so an enabled graphic that cannot be hit still takes its
        // place in the order.
        const std::uint32_t drawn = depth++;
        if (!hole && visible && blocks && graphic->RaycastTarget() &&
            graphic->IsRaycastLocationValid(point)) {
            out.push_back({&object, graphic, object.Layer(), sortOrder, canvas, drawn});
        }
    }
    // Through a cutout's hole the pointer reaches what lies below the siblings drawn after it.
    bool throughHole = false;
    for (const core::Transform* child : node.Children()) {
        CastCanvas(*child, point, sortOrder, canvas, blocks && !throughHole, clip, depth, out);
        // Updated after the child's own cast, so a cutout's children can still be hit; the hole
        // starts with the next sibling.
        throughHole = throughHole || (IsCutout(child->Object()) && child->Object().ActiveInHierarchy() &&
                                      IsInsideGraphic(child->Object(), point));
    }
    _clipper.Leave(mark);
}

RaycastResult EventSystem::RaycastTop(const glm::vec2& screenPoint) {
    RaycastAll(screenPoint, _results);
    return _results.empty() ? RaycastResult{} : _results.front();
}

void EventSystem::PointerDown(const glm::vec2& position, PointerEventData::InputButton button) {
    if (_pointerDown) {
        PointerUp(_pointer.Position); // a press without a release: finish the old one first
    }
    _pointer = PointerEventData{};
    _pointer.System = this;
    _pointer.Position = position;
    _pointer.PressPosition = position;
    _pointer.Button = button;
    _pointer.EligibleForClick = true;
    _pointer.PointerCurrentRaycast = RaycastTop(position);
    _pointer.PointerPressRaycast = _pointer.PointerCurrentRaycast;
    _pointerDown = true;

    core::SceneObject* hit = _pointer.PointerCurrentRaycast.Object;
    core::SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, [this](IPointerDownHandler& handler) { handler.OnPointerDown(_pointer); });
    if (pressed == nullptr) {
        pressed = GetEventHandler<IPointerClickHandler>(hit);
    }
    _pointer.PointerPress = pressed;
    // Looked up apart from the press, so a press on a button inside a draggable panel can give the
    // press to the button and the drag to the panel.
    _pointer.PointerDrag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::PointerMove(const glm::vec2& position) {
    _pointer.Delta = position - _pointer.Position;
    _pointer.Position = position;
    if (!_pointerDown) {
        return;
    }
    _pointer.PointerCurrentRaycast = RaycastTop(position);
    core::SceneObject* drag = _pointer.PointerDrag;
    if (drag == nullptr) {
        return;
    }
    // Distance is measured from the press point, not per move: with a threshold of 10, moves of 6
    // and 5 pixels the same way start the drag on the second, at 11. The delta test keeps a
    // threshold of 0 from starting a drag without movement.
    if (!_pointer.Dragging && glm::length(position - _pointer.PressPosition) >= _dragThreshold &&
        _pointer.Delta != glm::vec2(0.0f)) {
        _pointer.Dragging = true;
        Execute<IBeginDragHandler>(*drag,
                                   [this](IBeginDragHandler& handler) { handler.OnBeginDrag(_pointer); });
    }
    // The begin-drag handler may have ended or replaced the drag, so the local copy is compared
    // before going on.
    if (!_pointer.Dragging || _pointer.PointerDrag != drag) {
        return;
    }
    if (core::SceneObject* pressed = _pointer.PointerPress; pressed != nullptr && pressed != drag) {
        // Another object took the gesture: the press ends here, with no click.
        _pointer.EligibleForClick = false;
        // Cleared so that the later release sends no second pointer-up. An object that takes both
        // press and drag skips this branch and can still be clicked.
        _pointer.PointerPress = nullptr;
        Execute<IPointerUpHandler>(*pressed,
                                   [this](IPointerUpHandler& handler) { handler.OnPointerUp(_pointer); });
    }
    Execute<IDragHandler>(*drag, [this](IDragHandler& handler) { handler.OnDrag(_pointer); });
}

core::SceneObject* EventSystem::PointerUp(const glm::vec2& position) {
    if (!_pointerDown) {
        return nullptr;
    }
    if (position != _pointer.Position) {
        // The move delivers the last drag step before the release, and may start the drag if the
        // threshold is first passed here.
        PointerMove(position);
        if (!_pointerDown) {
            return nullptr; // a handler released the pointer itself
        }
    } else {
        _pointer.Delta = glm::vec2(0.0f);
        _pointer.PointerCurrentRaycast = RaycastTop(position);
    }
    // Held locally: handlers may start a new press through this event system.
    _pointerDown = false;
    core::SceneObject* hit = _pointer.PointerCurrentRaycast.Object;
    core::SceneObject* pressed = _pointer.PointerPress;
    core::SceneObject* drag = _pointer.PointerDrag;
    const bool dragging = _pointer.Dragging;
    const bool eligible = _pointer.EligibleForClick;

    if (pressed != nullptr) {
        Execute<IPointerUpHandler>(*pressed,
                                   [this](IPointerUpHandler& handler) { handler.OnPointerUp(_pointer); });
    }
    core::SceneObject* clicked = nullptr;
    // Climbing from the hit object lets a label inside a button count as the button, while a
    // release outside it yields a different object or null, and no click.
    if (pressed != nullptr && eligible && GetEventHandler<IPointerClickHandler>(hit) == pressed) {
        clicked = pressed;
        Execute<IPointerClickHandler>(
            *pressed, [this](IPointerClickHandler& handler) { handler.OnPointerClick(_pointer); });
    }
    if (drag != nullptr && dragging) {
        core::SceneObject* dropped =
            ExecuteHierarchy<IDropHandler>(hit, [this](IDropHandler& handler) { handler.OnDrop(_pointer); });
        if (dropped != drag) {
            // The dragged item hears its own release even when something else lies on top of it.
            Execute<IDropHandler>(*drag, [this](IDropHandler& handler) { handler.OnDrop(_pointer); });
        }
        // Sent last, so drop handlers run before the dragged object is told that its drag is over.
        Execute<IEndDragHandler>(*drag, [this](IEndDragHandler& handler) { handler.OnEndDrag(_pointer); });
    }
    // A handler that began a new press has refilled the record, which must not be wiped.
    if (!_pointerDown) {
        Release();
    }
    return clicked;
}

core::SceneObject* EventSystem::Scroll(const glm::vec2& position, const glm::vec2& delta) {
    // A scroll has its own record, so it cannot disturb a press that is under way.
    PointerEventData scroll;
    scroll.System = this;
    scroll.Position = position;
    scroll.ScrollDelta = delta;
    scroll.PointerCurrentRaycast = RaycastTop(position);
    return ExecuteHierarchy<IScrollHandler>(scroll.PointerCurrentRaycast.Object,
                                            [&scroll](IScrollHandler& handler) { handler.OnScroll(scroll); });
}

// The position stays, so the next move's delta is measured from the last known point.
void EventSystem::Release() {
    _pointer.PointerPress = nullptr;
    _pointer.PointerDrag = nullptr;
    _pointer.Dragging = false;
    _pointer.EligibleForClick = false;
}

// The gesture is dropped without pointer-up or end-drag events, and PointerUp returns null until a
// new press.
void EventSystem::OnDisable() {
    _pointerDown = false;
    Release();
}

} // namespace engine::ui
