#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Graphic;

// The state colours of a widget, multiplied onto its target graphic.
struct ColorBlock {
    math::Color NormalColor = math::Color::White();
    math::Color PressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    math::Color DisabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float ColorMultiplier = 1.0f;

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

// Base of widgets the player presses. A widget is interactable when its own flag is set, every
// canvas group above it allows interaction and it is enabled on an active object. The target
// graphic (by default the graphic on the same object) shows the state through its tint.
class Selectable : public core::Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class SelectionState { Normal, Pressed, Disabled };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    // Not owned; it lives in the same UI tree.
    Graphic* TargetGraphic() const { return _targetGraphic; }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return _pressed; }
    // Recomputes the state and tint, after a canvas group or the active state changed.
    void RefreshState();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void Awake() override;
    void OnEnable() override { RefreshState(); }
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _pressed = false;
    Graphic* _targetGraphic = nullptr;
    ColorBlock _colors;
};

} // namespace engine::ui
