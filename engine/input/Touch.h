#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine::input {

// A finger's phase in the current frame. Began and Ended/Cancelled each last exactly one frame;
// in between a finger is Moved in frames where it moved and Stationary otherwise.
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int FingerId = 0;
    glm::vec2 Position{0.0f};      // screen pixels, origin bottom-left, y up
    glm::vec2 DeltaPosition{0.0f}; // moved since the previous frame
    TouchPhase Phase = TouchPhase::Began;
};

} // namespace engine::input
