/*
 * Scrolls by moving the content while the viewport stays put; the scroll position is not stored
 * but computed from the two world rectangles when asked for. Drag and wheel events go through
 * ScrollBy. Both ScrollBy and SetNormalizedPosition move the content, call ClampContent to pull it
 * back into bounds, and raise OnValueChanged if the normalized position then differs from before.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

core::RectTransform* ScrollRect::Viewport() const {
    return _viewport != nullptr ? _viewport : GetComponent<core::RectTransform>();
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const core::RectTransform* viewport = Viewport();
    if (_content == nullptr || viewport == nullptr) {
        return glm::vec2(0.0f);
    }
    const core::Rect content = _content->WorldRect();
    const core::Rect view = viewport->WorldRect();
    // An axis with no room to scroll keeps these values: left edge and top edge shown.
    glm::vec2 result(0.0f, 1.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = content.Size()[axis] - view.Size()[axis];
        if (range > 0.0f) {
            // Content 300 high in a view of 100 has a range of 200; if its bottom lies 50 below
            // the view's, the result is 50 / 200 = 0.25.
            result[axis] = std::clamp((view.Min[axis] - content.Min[axis]) / range, 0.0f, 1.0f);
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& position) {
    const core::RectTransform* viewport = Viewport();
    // NaN would pass through std::clamp and end up in the content's position.
    if (_content == nullptr || viewport == nullptr || std::isnan(position.x) || std::isnan(position.y)) {
        return;
    }
    const glm::vec2 before = NormalizedPosition();
    const core::Rect content = _content->WorldRect();
    const core::Rect view = viewport->WorldRect();
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = content.Size()[axis] - view.Size()[axis];
        if (range > 0.0f) {
            // The inverse of NormalizedPosition: y 1 puts the content's bottom a full range below
            // the view's, which lines up their tops.
            const float wantedMin = view.Min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * range;
            offset[axis] = wantedMin - content.Min[axis];
        }
    }
    _content->GetTransform().Translate({offset.x, offset.y, 0.0f});
    ClampContent();
    if (NormalizedPosition() != before) {
        OnValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::ScrollBy(const glm::vec2& delta) {
    if (_content == nullptr) {
        return;
    }
    const glm::vec2 before = NormalizedPosition();
    const glm::vec2 move(_horizontal ? delta.x : 0.0f, _vertical ? delta.y : 0.0f);
    _content->GetTransform().Translate({move.x, move.y, 0.0f});
    ClampContent();
    // Compared after clamping, so pushing against an edge raises no event.
    if (NormalizedPosition() != before) {
        OnValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::ClampContent() {
    const core::RectTransform* viewport = Viewport();
    if (_content == nullptr || viewport == nullptr) {
        return;
    }
    const core::Rect content = _content->WorldRect();
    const core::Rect view = viewport->WorldRect();
    glm::vec2 offset(0.0f);
    // Content larger than the view can leave a gap at one end only, so one correction per axis is
    // enough. No event is raised here; that is left to the callers.
    for (int axis = 0; axis < 2; ++axis) {
        if (content.Size()[axis] <= view.Size()[axis]) {
            // Too small to scroll: rest against the left (x) or the top (y).
            offset[axis] = axis == 0 ? view.Min.x - content.Min.x : view.Max.y - content.Max.y;
        } else if (content.Min[axis] > view.Min[axis]) {
            offset[axis] = view.Min[axis] - content.Min[axis];
        } else if (content.Max[axis] < view.Max[axis]) {
            offset[axis] = view.Max[axis] - content.Max[axis];
        }
    }
    if (offset != glm::vec2(0.0f)) {
        _content->GetTransform().Translate({offset.x, offset.y, 0.0f});
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    // A drag with another button leaves the flag false, so OnDrag ignores its moves.
    _dragging = event.Button == PointerEventData::InputButton::Left;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    if (_dragging) {
        ScrollBy(event.Delta);
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    // Turning the wheel away from the user shows what lies above, so the content moves down.
    ScrollBy(-event.ScrollDelta * ScrollSensitivity);
}

} // namespace engine::ui
