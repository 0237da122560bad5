/*
 * Keeps a number inside a range and mirrors it into the anchors of a fill and a handle. A pointer
 * position becomes a fraction of the track, then a value, and ends in Set, the same path as a
 * value given by code. Set clamps, stores and moves the visuals before it raises the event, so
 * listeners see the slider up to date.
 */
#include "engine/ui/Slider.h"

#include "engine/core/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

float RoundHalfToEven(float value) {
    const float rounded = std::round(value); // halves away from zero
    // A tie is halved, rounded and doubled: 2.5 gives round(1.25) * 2 = 2, and 3.5 gives
    // round(1.75) * 2 = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5f) {
        return 2.0f * std::round(value * 0.5f);
    }
    return rounded;
}

} // namespace

void Slider::SetMinValue(float value) {
    if (std::isnan(value) || value == _minValue) {
        return;
    }
    _minValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value) || value == _maxValue) {
        return;
    }
    _maxValue = value;
    // The bound is stored first because Clamp reads it. With a value of 8, lowering the maximum
    // from 10 to 5 moves the value to 5 and raises the event.
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == _wholeNumbers) {
        return;
    }
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    // std::clamp requires low <= high, so a reversed range such as 10 to 0 is sorted first.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    const float clamped = std::clamp(value, low, high);
    if (!_wholeNumbers) {
        return clamped;
    }
    // Rounding must not leave the range: take the nearest whole number inside it, if any.
    const float rounded = RoundHalfToEven(clamped);
    // In a range of 0 to 2.7 the value 2.7 rounds to 3 and comes back as 2. A range of 2.2 to 2.7
    // holds no whole number, so 2.7 stays as it is.
    if (rounded > high) {
        return std::floor(high) >= low ? std::floor(high) : clamped;
    }
    if (rounded < low) {
        return std::ceil(low) <= high ? std::ceil(low) : clamped;
    }
    return rounded;
}

void Slider::Set(float value, bool notify) {
    // NaN would survive the clamp and, being unequal to itself, would count as a change on each
    // call.
    if (std::isnan(value)) {
        return;
    }
    const float clamped = Clamp(value);
    if (clamped == _value) {
        UpdateVisuals();
        return;
    }
    _value = clamped;
    UpdateVisuals();
    if (notify) {
        OnValueChanged.Invoke(_value);
    }
}

float Slider::NormalizedValue() const {
    // Equal bounds would make the division below 0 / 0.
    if (_minValue == _maxValue) {
        return 0.0f;
    }
    // Also works for reversed bounds: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) {
        return;
    }
    const float t = std::clamp(normalized, 0.0f, 1.0f);
    SetValue(_minValue + (_maxValue - _minValue) * t);
}

void Slider::SetFillRect(core::RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(core::RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

int Slider::Axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = NormalizedValue();
    if (_fillRect != nullptr) {
        glm::vec2 min = _fillRect->AnchorMin();
        glm::vec2 max = _fillRect->AnchorMax();
        // A reversed fill grows from the far edge: t = 0.25 spans the anchors 0.75 to 1.
        min[axis] = Reversed() ? 1.0f - t : 0.0f;
        max[axis] = Reversed() ? 1.0f : t;
        if (min != _fillRect->AnchorMin()) {
            _fillRect->SetAnchorMin(min);
        }
        if (max != _fillRect->AnchorMax()) {
            _fillRect->SetAnchorMax(max);
        }
    }
    if (_handleRect != nullptr) {
        glm::vec2 min = _handleRect->AnchorMin();
        glm::vec2 max = _handleRect->AnchorMax();
        min[axis] = max[axis] = Reversed() ? 1.0f - t : t;
        if (min != _handleRect->AnchorMin()) {
            _handleRect->SetAnchorMin(min);
        }
        if (max != _handleRect->AnchorMax()) {
            _handleRect->SetAnchorMax(max);
        }
    }
}

void Slider::UpdateFromPointer(const glm::vec2& screenPoint) {
    // The area the fill or handle moves in; the slider's own rectangle without them.
    const core::RectTransform* area = GetComponent<core::RectTransform>();
    // Anchors are fractions of the parent, so the parent is the track to measure against. The
    // fill's parent wins over the handle's.
    if (_fillRect != nullptr && _fillRect->ParentRect() != nullptr) {
        area = _fillRect->ParentRect();
    } else if (_handleRect != nullptr && _handleRect->ParentRect() != nullptr) {
        area = _handleRect->ParentRect();
    }
    if (area == nullptr) {
        return;
    }
    const core::Rect rect = area->WorldRect();
    const int axis = Axis();
    const float length = rect.Size()[axis];
    if (length <= 0.0f) {
        return;
    }
    // Dragging past either end holds the value at that end.
    const float t = std::clamp((screenPoint[axis] - rect.Min[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (event.Button == PointerEventData::InputButton::Left && IsInteractable()) {
        UpdateFromPointer(event.Position);
    }
}

void Slider::OnDrag(PointerEventData& event) {
    if (event.Button == PointerEventData::InputButton::Left && IsInteractable()) {
        UpdateFromPointer(event.Position);
    }
}

} // namespace engine::ui
