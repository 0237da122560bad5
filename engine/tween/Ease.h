#pragma once

#include <cstdint>
#include <string_view>

namespace engine::tween {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    OutBounce,
};

// Eased progress for t in 0..1 (t is clamped). Every ease gives 0 at 0 and 1 at 1; OutBack
// overshoots past 1 on the way.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);

} // namespace engine::tween
