/*
 * Keeps a switch's state, knob position and colour together. Init finds the rectangles and adds
 * the tap listener, InitSlider sets a state without animation, and both they and the taps go
 * through UpdateSlider.
 */
#include "game/screens/hud/ToggleSliderUI.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"

namespace App {

void ToggleSliderUI::Init(engine::tween::TweenManager& tweens) {
    _tweens = &tweens;
    // A state the owner set already stands; otherwise the switch starts off.
    if (!_placed) {
        IsEnabled = false;
    }
    _rectTransform = Object().GetComponent<engine::core::RectTransform>();
    if (TargetGraphic() != nullptr) {
        _rectTransformTarget = TargetGraphic()->Object().GetComponent<engine::core::RectTransform>();
    }
    // The off position is x 0, so a switch 80 wide puts its knob at 40 when on.
    _enabledTogglePosition = _rectTransform != nullptr ? _rectTransform->Width() * 0.5f : 0.0f;
    // Repeats the placement, because an InitSlider call made before this point had no knob
    // rectangle to move.
    UpdateSlider(IsEnabled, 0.0f);
    OnClick.AddListener([this] {
        IsEnabled = !IsEnabled;
        // State and knob change before the callback, so a listener that reads IsEnabled sees the
        // new value.
        UpdateSlider(IsEnabled, SlideSeconds);
        if (OnEnabledChanged) {
            OnEnabledChanged(IsEnabled);
        }
    });
}

void ToggleSliderUI::InitSlider(bool enabled) {
    _placed = true;
    IsEnabled = enabled;
    UpdateSlider(enabled, 0.0f);
}

void ToggleSliderUI::OnDestroy() {
    Button::OnDestroy();
    if (_tweens != nullptr && _rectTransformTarget != nullptr) {
        // Slides are cancelled by the knob's rectangle, not by this object.
        _tweens->Kill(_rectTransformTarget);
    }
}

void ToggleSliderUI::UpdateSlider(bool enabled, float seconds) {
    if (_rectTransformTarget != nullptr) {
        const glm::vec2 end{enabled ? _enabledTogglePosition : 0.0f,
                            _rectTransformTarget->AnchoredPosition().y};
        // A quick second tap must stop the running slide, or two would pull the knob apart.
        if (_tweens != nullptr) {
            _tweens->Kill(_rectTransformTarget);
        }
        if (seconds > 0.0f && _tweens != nullptr) {
            _tweens->AnchorMove(*_rectTransformTarget, end, seconds);
        } else {
            _rectTransformTarget->SetAnchoredPosition(end);
        }
    }
    // The colour switches at once, even while the knob is still sliding.
    if (TargetGraphic() != nullptr) {
        TargetGraphic()->SetColor(enabled ? Colors().PressedColor : Colors().NormalColor);
    }
}

} // namespace App
