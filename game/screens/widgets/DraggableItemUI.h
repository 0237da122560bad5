#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/ui/EventHandlers.h"

namespace engine::core {
class RectTransform;
class SceneObject;
} // namespace engine::core
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class CanvasGroup;
}

namespace App {

class DroppableTargetUI;

// A list row that can be dragged onto one target. While dragged it sits under the target (first
// child), half transparent, and follows the pointer; released over the target it flies onto it
// and shrinks away, goes back to the end of its list and then gets DroppedOnTarget; released
// anywhere else it just goes back. Its alpha is that of a canvas group on its object (added
// when the template has none).
//
// Rows deriving from it set DropTarget, ParentContainer and their scale when spawned, call this
// Init from their own and CancelDrag when they are given back: a row taken away while it is
// dragged or flying to the target then stops, goes home and ignores the rest of that gesture.
class DraggableItemUI : public engine::core::Component,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler,
                        public engine::ui::IDropHandler {
public:
    static constexpr float TweenSeconds = 0.25f;
    static constexpr float DraggedAlpha = 0.5f;

    bool CanDrag = true;
    // The list's object the row belongs in.
    engine::core::SceneObject* ParentContainer = nullptr;

    using InitInject = engine::di::Inject<engine::tween::TweenManager&>;
    void Init(engine::tween::TweenManager& tweens);

    DroppableTargetUI* DropTarget() const { return _dropTarget; }
    void DropTarget(DroppableTargetUI* target);

    void OnBeginDrag(engine::ui::PointerEventData& event) override;
    void OnDrag(engine::ui::PointerEventData& event) override;
    void OnDrop(engine::ui::PointerEventData& event) override;
    // Brings the row home when the gesture ends without reaching OnDrop.
    void OnEndDrag(engine::ui::PointerEventData& event) override;
    virtual void DroppedOnTarget() {}

    // Stops any tween, puts the row back at the end of its list and fades it back in.
    void Reset();
    // Ends a drag or a flight to the target at once, without DroppedOnTarget; the rest of the
    // gesture is ignored. Does nothing to a row at rest.
    void CancelDrag();

    bool IsDragged() const { return _state == State::Dragged; }
    bool IsDropping() const { return _state == State::Dropping; }

protected:
    void OnDisable() override;

private:
    enum class State { Resting, Dragged, Dropping };

    void KillTweens();
    void GoHome();
    void FadeTo(float alpha);

    DroppableTargetUI* _dropTarget = nullptr;
    engine::core::RectTransform* _dropTargetRect = nullptr;
    engine::core::RectTransform* _rectTransform = nullptr;
    engine::core::SceneObject* _sceneObject = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    State _state = State::Resting;
};

} // namespace App
