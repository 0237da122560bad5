/*
 * Moves a list row through a drag as a small state machine: Resting, Dragged and, after a hit,
 * Dropping until the flight ends. OnBeginDrag hangs the row under its target, OnDrag moves it and
 * tells the target whether they overlap, and OnDrop reads that answer back to choose between
 * flying and going home. Reset and CancelDrag both return to Resting; the first animates the row
 * back, the second acts at once.
 */
#include "game/screens/widgets/DraggableItemUI.h"

#include "game/screens/widgets/DroppableTargetUI.h"
#include "game/shared/MyGeometryExtensions.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace App {

void DraggableItemUI::Init(engine::tween::TweenManager& tweens) {
    _tweens = &tweens;
    _sceneObject = &Object();
    _rectTransform = GetComponent<engine::core::RectTransform>();
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (_canvasGroup == nullptr) {
        _canvasGroup = &Object().AddComponent<engine::ui::CanvasGroup>();
    }
    CanDrag = true;
    // Hidden until its owner spawns it and scales it to one.
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void DraggableItemUI::DropTarget(DroppableTargetUI* target) {
    // Cancel while _dropTarget is still the old target, so that it is the one told the drag is
    // over. Setting the same target again does not disturb a running drag.
    if (target != _dropTarget) {
        CancelDrag();
    }
    _dropTarget = target;
    _dropTargetRect = target != nullptr ? target->GetComponent<engine::core::RectTransform>() : nullptr;
}

void DraggableItemUI::OnBeginDrag(engine::ui::PointerEventData&) {
    // A row on its way to the target is no longer the player's to take.
    if (!CanDrag || _state != State::Resting || _dropTarget == nullptr || _tweens == nullptr) {
        return;
    }
    _state = State::Dragged;
    engine::core::Transform& transform = GetTransform();
    transform.SetParent(&_dropTarget->GetTransform());
    transform.SetAsFirstSibling();
    _dropTarget->IsDragging(true);
    FadeTo(DraggedAlpha);
}

void DraggableItemUI::OnDrag(engine::ui::PointerEventData& event) {
    if (!CanDrag || _state != State::Dragged) {
        return;
    }
    engine::core::Transform& transform = GetTransform();
    // The pointer supplies x and y; the row keeps its own depth.
    transform.SetPosition({event.Position.x, event.Position.y, transform.Position().z});
    // The rectangles decide, not the pointer: a row whose edge overlaps the target counts as over
    // it even with the pointer outside. If either rectangle is missing the answer is false and a
    // release sends the row home.
    const bool over = _rectTransform != nullptr && _dropTargetRect != nullptr &&
                      MyGeometryExtensions::Overlaps(*_rectTransform, *_dropTargetRect);
    _dropTarget->IsHoveringOver(over);
}

void DraggableItemUI::OnDrop(engine::ui::PointerEventData& event) {
    // Another row's release over this one is not this row's drop.
    if (_state != State::Dragged || event.PointerDrag != &Object()) {
        return;
    }
    // A row that may no longer be dragged still goes home rather than staying on the target.
    if (!CanDrag || !_dropTarget->IsHoveringOver()) {
        Reset();
        return;
    }
    // Leaving Dragged here makes the OnEndDrag of this gesture do nothing, so it cannot cut the
    // flight short, and OnBeginDrag refuses the row until it lands.
    _state = State::Dropping;
    engine::core::Transform& transform = GetTransform();
    _tweens->Move(transform, _dropTarget->GetTransform().Position(), TweenSeconds)
        .SetEase(engine::tween::Ease::InCubic)
        .OnComplete([this] {
            // Reset runs first, so DroppedOnTarget finds the row Resting and out from under the
            // target.
            Reset();
            DroppedOnTarget();
        });
    _tweens->Scale(transform, 0.0f, TweenSeconds).SetEase(engine::tween::Ease::InCubic);
}

void DraggableItemUI::OnEndDrag(engine::ui::PointerEventData& event) {
    if (_state == State::Dragged && event.PointerDrag == &Object()) {
        Reset();
    }
}

void DraggableItemUI::Reset() {
    // Tweens go before GoHome, or a leftover move would pull the row away from the place it is
    // given there.
    KillTweens();
    _state = State::Resting;
    GoHome();
    if (_dropTarget != nullptr) {
        _dropTarget->IsDragging(false);
    }
    if (_tweens != nullptr) {
        FadeTo(1.0f);
        // Undoes the shrinking to zero of a finished drop.
        _tweens->Scale(GetTransform(), 1.0f, TweenSeconds);
    }
}

void DraggableItemUI::CancelDrag() {
    if (_state == State::Resting) {
        return;
    }
    // No new tweens are started on this path: alpha jumps to full and the scale stays where the
    // killed tween left it.
    KillTweens();
    _state = State::Resting;
    GoHome();
    if (_canvasGroup != nullptr) {
        _canvasGroup->SetAlpha(1.0f);
    }
    if (_dropTarget != nullptr) {
        _dropTarget->IsDragging(false);
    }
}

void DraggableItemUI::OnDisable() {
    // Hidden mid-drag (its panel closed, or given back to its pool): the gesture is over for it.
    CancelDrag();
}

void DraggableItemUI::KillTweens() {
    if (_tweens == nullptr) {
        return;
    }
    // Move and scale tweens run on the transform but the fade runs on the canvas group, so each
    // needs its own kill.
    _tweens->Kill(&GetTransform());
    if (_canvasGroup != nullptr) {
        _tweens->Kill(_canvasGroup);
    }
}

void DraggableItemUI::GoHome() {
    if (ParentContainer == nullptr) {
        return;
    }
    engine::core::Transform& transform = GetTransform();
    transform.SetParent(&ParentContainer->GetTransform());
    transform.SetAsLastSibling();
    // At the container's origin; the container's layout places it.
    transform.SetLocalPosition(glm::vec3(0.0f));
}

void DraggableItemUI::FadeTo(float alpha) {
    if (_canvasGroup == nullptr) {
        return;
    }
    engine::ui::CanvasGroup* group = _canvasGroup;
    // Ends the previous fade so that two never write the same alpha. Callers have already checked
    // that _tweens is set.
    _tweens->Kill(group);
    _tweens->Alpha(
        group, [group] { return group->Alpha(); }, [group](float value) { group->SetAlpha(value); }, alpha,
        TweenSeconds);
}

} // namespace App
