/*
 * Turns a layout group's preferred size into a size delta for the rectangle on the same object,
 * leaving unfitted axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

void ContentSizeFitter::Apply() {
    if (auto* group = GetComponent<LayoutGroup>()) {
        group->Rebuild();
    }
}

void ContentSizeFitter::ApplySize(const glm::vec2& preferred) {
    auto* rect = GetComponent<core::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // Size = parent size × anchor span + size delta, so solve for the size delta.
    const core::RectTransform* parent = rect->ParentRect();
    // With a parent 400 wide and anchors from 0.25 to 0.75 the anchors already give 200, so a
    // preferred 300 needs a delta of 100. With no parent rectangle the delta is the whole size.
    const glm::vec2 stretch =
        parent != nullptr ? parent->Size() * (rect->AnchorMax() - rect->AnchorMin()) : glm::vec2(0.0f);
    glm::vec2 sizeDelta = rect->SizeDelta();
    for (int axis = 0; axis < 2; ++axis) {
        if (_fit[axis] == FitMode::PreferredSize) {
            sizeDelta[axis] = preferred[axis] - stretch[axis];
        }
    }
    if (sizeDelta != rect->SizeDelta()) {
        rect->SetSizeDelta(sizeDelta);
    }
}

} // namespace engine::ui
