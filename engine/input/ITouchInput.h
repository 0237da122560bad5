#pragma once

#include "engine/input/Touch.h"

#include <cstddef>

namespace engine::input {

// What the game reads: this frame's touches, in the order the fingers came down.
class ITouchInput {
public:
    virtual ~ITouchInput() = default;
    virtual std::size_t TouchCount() const = 0;
    virtual const Touch& GetTouch(std::size_t index) const = 0; // index < TouchCount()
    // Wheel turns this frame (positive away from the user); zero on a touch screen.
    virtual float WheelDelta() const = 0;
};

} // namespace engine::input
