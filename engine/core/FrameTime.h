#pragma once

#include <cstdint>

namespace engine::core {

// What one frame tells every updating component.
struct FrameTime {
    float DeltaTime = 0.0f;         // scaled by the time scale and clamped by the frame loop
    float UnscaledDeltaTime = 0.0f; // real frame time, unaffected by pause or time scale
    std::uint64_t FrameCount = 0;   // frames rendered before this one
};

} // namespace engine::core
