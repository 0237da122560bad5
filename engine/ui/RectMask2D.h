#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips what is drawn below its object to the object's rectangle. A scroll rect's viewport clips
// its content the same way without one.
class RectMask2D : public core::Component {};

} // namespace engine::ui
