#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::core {
class RectTransform;
}

namespace engine::ui {

// A value between a minimum and a maximum, shown by a fill rectangle and a handle and set by
// pressing or dragging along it. Values are clamped into the range (either bound may be the
// larger) and, with whole numbers, rounded to the nearest integer (halves to even). OnValueChanged
// is raised only when the stored value changes.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> OnValueChanged;

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // Not owned. The fill stretches from the start to the value, the handle sits at the value.
    core::RectTransform* FillRect() const { return _fillRect; }
    void SetFillRect(core::RectTransform* rect);
    core::RectTransform* HandleRect() const { return _handleRect; }
    void SetHandleRect(core::RectTransform* rect);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

protected:
    void OnEnable() override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const glm::vec2& screenPoint);
    int Axis() const;
    bool Reversed() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    core::RectTransform* _fillRect = nullptr;
    core::RectTransform* _handleRect = nullptr;
};

} // namespace engine::ui
