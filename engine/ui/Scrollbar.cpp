/*
 * Keeps a value and a handle size, and shows both by setting the anchors of the handle's
 * rectangle. Presses and drags pass through UpdateFromPointer to SetValue and on to Set, which
 * clamps, snaps, stores, redraws and then notifies. Changing the size or direction only redraws.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Scrollbar::SetSize(float size) {
    if (std::isnan(size)) {
        return;
    }
    _size = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    _numberOfSteps = std::max(steps, 0);
    // Setting the current value again snaps it to the new steps: 0.4 with three steps becomes
    // round(0.8) / 2 = 0.5, and listeners are told.
    Set(_value, true);
}

void Scrollbar::SetVertical(bool vertical) {
    _vertical = vertical;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(core::RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    if (std::isnan(value)) {
        return;
    }
    float clamped = std::clamp(value, 0.0f, 1.0f);
    // One step would divide by zero, so 0 and 1 both leave the value continuous.
    if (_numberOfSteps > 1) {
        const float steps = static_cast<float>(_numberOfSteps - 1);
        clamped = std::round(clamped * steps) / steps;
    }
    if (clamped == _value) {
        UpdateVisuals();
        return;
    }
    // Stored before the event, so a listener that reads Value sees the new one.
    _value = clamped;
    UpdateVisuals();
    if (notify) {
        OnValueChanged.Invoke(_value);
    }
}

void Scrollbar::UpdateVisuals() {
    if (_handleRect == nullptr) {
        return;
    }
    const int axis = _vertical ? 1 : 0;
    glm::vec2 min = _handleRect->AnchorMin();
    glm::vec2 max = _handleRect->AnchorMax();
    // Value 0.5 with size 0.2 spans 0.4 to 0.6, and value 1 spans 0.8 to 1, so the handle stays
    // inside the bar.
    min[axis] = _value * (1.0f - _size);
    max[axis] = min[axis] + _size;
    if (min != _handleRect->AnchorMin()) {
        _handleRect->SetAnchorMin(min);
    }
    if (max != _handleRect->AnchorMax()) {
        _handleRect->SetAnchorMax(max);
    }
}

void Scrollbar::UpdateFromPointer(const glm::vec2& screenPoint) {
    const core::RectTransform* area = GetComponent<core::RectTransform>();
    if (area == nullptr) {
        return;
    }
    const core::Rect rect = area->WorldRect();
    const int axis = _vertical ? 1 : 0;
    const float free = rect.Size()[axis] * (1.0f - _size);
    // A handle that fills the bar has nowhere to go, and the division below needs free space.
    if (free <= 0.0f) {
        return;
    }
    const float handleHalf = rect.Size()[axis] * _size * 0.5f;
    // Centres the handle on the pointer: on a bar of 200 with size 0.2, a point 100 along gives
    // (100 - 20) / 160 = 0.5. Points beyond the ends are clamped by Set.
    SetValue((screenPoint[axis] - rect.Min[axis] - handleHalf) / free);
}

void Scrollbar::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (event.Button == PointerEventData::InputButton::Left && IsInteractable()) {
        UpdateFromPointer(event.Position);
    }
}

void Scrollbar::OnDrag(PointerEventData& event) {
    if (event.Button == PointerEventData::InputButton::Left && IsInteractable()) {
        UpdateFromPointer(event.Position);
    }
}

} // namespace engine::ui
