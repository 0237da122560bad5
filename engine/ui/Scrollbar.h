#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::core {
class RectTransform;
}

namespace engine::ui {

// A bar with a handle of `Size` (0..1 of the bar) at `Value` (0..1). With a number of steps above
// one, values snap to those steps. OnValueChanged is raised only when the value changes.
class Scrollbar : public Selectable, public IDragHandler {
public:
    UiEvent<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return _size; }
    void SetSize(float size); // clamped to 0..1
    int NumberOfSteps() const { return _numberOfSteps; }
    void SetNumberOfSteps(int steps);
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical);

    core::RectTransform* HandleRect() const { return _handleRect; } // not owned
    void SetHandleRect(core::RectTransform* rect);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const glm::vec2& screenPoint);

    float _value = 0.0f;
    float _size = 0.2f;
    int _numberOfSteps = 0;
    bool _vertical = false;
    core::RectTransform* _handleRect = nullptr;
};

} // namespace engine::ui
