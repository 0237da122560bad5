/*
 * Gives a drop target its feedback while a row is dragged. The dragged row reports through
 * IsDragging and IsHoveringOver, which store the state and pass the wanted alpha and scale to
 * FadeTo and ScaleTo. Those remember the value they are heading for, so repeated reports do not
 * restart a tween.
 */
#include "game/screens/widgets/DroppableTargetUI.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace App {

namespace {

// The engine has no spring curve; the overshooting ease gives the same bounce into place.
constexpr engine::tween::Ease SpringEase = engine::tween::Ease::OutBack;

} // namespace

void DroppableTargetUI::Init(engine::tween::TweenManager& tweens) {
    _tweens = &tweens;
    _rectTransform = GetComponent<engine::core::RectTransform>();
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (_canvasGroup == nullptr) {
        _canvasGroup = &Object().AddComponent<engine::ui::CanvasGroup>();
    }
    FadeTo(IdleAlpha);
}

void DroppableTargetUI::IsDragging(bool dragging) {
    _isDragging = dragging;
    // A new drag starts away from the target, so a drop without any move cannot count as a hit.
    _isHovering = false;
    FadeTo(dragging ? 1.0f : AfterDragAlpha);
    ScaleTo(dragging ? _draggingScale : glm::vec3(1.0f));
}

void DroppableTargetUI::IsHoveringOver(bool hovering) {
    _isHovering = hovering;
    FadeTo(1.0f);
    ScaleTo(hovering ? _hoverScale : _draggingScale);
}

void DroppableTargetUI::FadeTo(float alpha) {
    if (_tweens == nullptr || _canvasGroup == nullptr) {
        return;
    }
    // OnDrag asks for alpha 1 on every event; a fade already heading there, or finished there, is
    // left alone, since restarting it each time would keep it near its beginning. The initial
    // _fadeEnd of -1 matches no alpha used here, so the first call gets through.
    if (alpha == _fadeEnd && (_fade.IsActive() || _canvasGroup->Alpha() == alpha)) {
        return;
    }
    _fade.Kill();
    _fadeEnd = alpha;
    engine::ui::CanvasGroup* group = _canvasGroup;
    _fade = _tweens->Alpha(
        group, [group] { return group->Alpha(); }, [group](float value) { group->SetAlpha(value); }, alpha,
        FeedbackSeconds);
}

void DroppableTargetUI::ScaleTo(const glm::vec3& scale) {
    if (_tweens == nullptr) {
        return;
    }
    // Same rule for size: entering the target starts one tween from 1.25 to 1.5, and further
    // hovering reports return here.
    if (scale == _scaleEnd && (_scale.IsActive() || GetTransform().LocalScale() == scale)) {
        return;
    }
    _scale.Kill();
    _scaleEnd = scale;
    _scale = _tweens->Scale(GetTransform(), scale, FeedbackSeconds).SetEase(SpringEase);
}

} // namespace App
