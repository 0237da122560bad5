#pragma once

namespace engine::ui {

// Where content sits inside a rectangle: text in its label, children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 (left or top), 0.5 or 1 (right or bottom) along an axis (0 = x, 1 = y).
inline float AlignmentOnAxis(TextAnchor anchor, int axis) {
    const int index = static_cast<int>(anchor);
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

} // namespace engine::ui
