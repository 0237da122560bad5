/*
 * Derives a widget's look from two flags and the canvas groups above it. Setters and pointer
 * events change a flag, then call RefreshState, which works out the state afresh and tints the
 * target graphic. Since no state is stored, a change outside the widget shows once RefreshState
 * runs again.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::Awake() {
    if (_targetGraphic == nullptr) {
        _targetGraphic = GetComponent<Graphic>();
    }
    RefreshState();
}

void Selectable::OnDisable() {
    // Without this, a widget disabled in mid-press would still count as pressed when enabled
    // again.
    _pressed = false;
    if (!Object().IsDestroyed()) {
        RefreshState();
    }
}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) {
        return;
    }
    _interactable = interactable;
    if (!interactable) {
        _pressed = false;
    }
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(Object());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    RefreshState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    RefreshState();
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // Unlike IsInteractable, this leaves out IsActiveAndEnabled, so a disabled component keeps its
    // normal tint while refusing presses.
    if (!_interactable || !CanvasGroup::EffectiveInteractable(Object())) {
        return SelectionState::Disabled;
    }
    return _pressed ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::RefreshState() {
    if (_targetGraphic == nullptr) {
        return;
    }
    math::Color tint = _colors.NormalColor;
    switch (CurrentSelectionState()) {
    case SelectionState::Normal:
        break;
    case SelectionState::Pressed:
        tint = _colors.PressedColor;
        break;
    case SelectionState::Disabled:
        tint = _colors.DisabledColor;
        break;
    }
    const float m = _colors.ColorMultiplier;
    // Alpha is scaled too: a multiplier of 0.5 turns the default disabled alpha of 0.502 into
    // 0.251.
    _targetGraphic->SetTint({tint.R * m, tint.G * m, tint.B * m, tint.A * m});
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (event.Button != PointerEventData::InputButton::Left || !IsInteractable()) {
        return;
    }
    _pressed = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& event) {
    // Interactability is not checked, so a press still ends if the widget was locked meanwhile.
    if (event.Button != PointerEventData::InputButton::Left) {
        return;
    }
    _pressed = false;
    RefreshState();
}

} // namespace engine::ui
