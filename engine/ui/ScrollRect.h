#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

#include <glm/glm.hpp>

namespace engine::core {
class RectTransform;
}

namespace engine::ui {

// A viewport over larger content that the player drags. The content is kept covering the
// viewport (no elastic overshoot); content smaller than the viewport rests at its top-left.
// Normalized positions: x 0 = left edge shown, y 1 = top edge shown.
class ScrollRect : public core::Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    UiEvent<glm::vec2> OnValueChanged;

    core::RectTransform* Content() const { return _content; } // not owned
    void SetContent(core::RectTransform* content) { _content = content; }
    // Not owned; the scroll rect's own rectangle when unset.
    core::RectTransform* Viewport() const;
    void SetViewport(core::RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }

    // Moves the content by a screen delta along the enabled axes, then keeps it in bounds.
    void ScrollBy(const glm::vec2& delta);
    bool IsDragging() const { return _dragging; }

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    // A wheel step moves the content by ScrollSensitivity pixels.
    void OnScroll(PointerEventData& event) override;
    float ScrollSensitivity = 1.0f;

private:
    void ClampContent();

    core::RectTransform* _content = nullptr;
    core::RectTransform* _viewport = nullptr;
    bool _horizontal = true;
    bool _vertical = true;
    bool _dragging = false;
};

} // namespace engine::ui
