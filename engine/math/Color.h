#pragma once

namespace engine::math {

// A colour with red, green, blue and alpha in 0..1.
struct Color {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 1.0f;

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

} // namespace engine::math
