#pragma once

#include "engine/math/Color.h"

#include <cmath>
#include <cstdint>

namespace engine::ui {

// A colour with 8 bits per channel, as vertices carry it.
struct Color32 {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 255;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// 0..1 to 0..255, rounding to the nearest step with halves going up (0.5 gives 128); values
// outside 0..1 are clamped and NaN reads as 0, so no channel ever wraps around.
inline std::uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) {
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    return static_cast<std::uint8_t>(std::floor(channel * 255.0f + 0.5f));
}

inline Color32 ToColor32(const math::Color& color) {
    return {ToByte(color.R), ToByte(color.G), ToByte(color.B), ToByte(color.A)};
}

inline math::Color ToColor(const Color32& color) {
    return {color.R / 255.0f, color.G / 255.0f, color.B / 255.0f, color.A / 255.0f};
}

} // namespace engine::ui
