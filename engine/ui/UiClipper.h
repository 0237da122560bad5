#pragma once

#include "engine/core/RectTransform.h"

#include <cstddef>
#include <vector>

namespace engine::core {
class SceneObject;
}

namespace engine::ui {

// The clip rectangles of a walk down a canvas tree, parents before children: a RectMask2D clips
// everything below its object to the object's rectangle, and a scroll rect's viewport clips its
// content the same way. Drawing and the UI ray cast share it, so what is cut off is not hit either.
class UiClipper {
public:
    void Reset() { _viewports.clear(); }
    // Narrows `clip` to the object's rectangle when the object clips; returns the mark for Leave.
    std::size_t Enter(const core::SceneObject& object, core::Rect& clip);
    // Back out of the object entered at `mark`, once its children are done.
    void Leave(std::size_t mark) { _viewports.resize(mark); }

    static core::Rect Intersect(const core::Rect& a, const core::Rect& b) {
        return {glm::max(a.Min, b.Min), glm::min(a.Max, b.Max)};
    }
    static bool IsEmpty(const core::Rect& rect) {
        return !(rect.Max.x > rect.Min.x && rect.Max.y > rect.Min.y);
    }

private:
    std::vector<const core::RectTransform*> _viewports;
};

} // namespace engine::ui
