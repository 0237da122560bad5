/*
 * Turns linear progress into eased progress with a closed formula per ease, holding no state. For
 * Sine, Quad and Cubic, the Out curve is the In curve turned round, and InOut joins the two at
 * 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

namespace {

constexpr float Pi = 3.14159265358979323846f;

float OutBounce(float t) {
    // Four parabolic arcs, each a quarter as high as the last.
    constexpr float Height = 7.5625f;
    constexpr float Width = 2.75f;
    // The arcs meet at 1: at t = 1 / 2.75 this one reaches 7.5625 / 7.5625 = 1, and the next
    // starts from 0.25 + 0.75 = 1.
    if (t < 1.0f / Width) {
        return Height * t * t;
    }
    if (t < 2.0f / Width) {
        t -= 1.5f / Width;
        return Height * t * t + 0.75f;
    }
    if (t < 2.5f / Width) {
        t -= 2.25f / Width;
        return Height * t * t + 0.9375f;
    }
    // At t = 1 this leaves 0.125 / 2.75, so the result is 0.015625 + 0.984375 = 1.
    t -= 2.625f / Width;
    return Height * t * t + 0.984375f;
}

} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
        return (1.0f - std::cos(t * Pi)) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at t = 0.5, so the curve has no jump.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        const float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    case Ease::OutBack: {
        // The usual overshoot constant gives a 10% overshoot.
        constexpr float Overshoot = 1.70158f;
        const float u = t - 1.0f;
        // At t = 0, u is -1 and the sum is 1 - 2.70158 + 1.70158 = 0; at t = 1, u is 0 and 1 is
        // left.
        return 1.0f + (Overshoot + 1.0f) * u * u * u + Overshoot * u * u;
    }
    case Ease::OutBounce:
        return OutBounce(t);
    }
    // Reached only for a value outside the enum, which is treated as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::OutBack:
        return "OutBack";
    case Ease::OutBounce:
        return "OutBounce";
    }
    return "Unknown";
}

} // namespace engine::tween
