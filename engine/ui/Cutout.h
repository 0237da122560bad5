#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Turns its object's graphic into a hole: the graphic is not drawn, and what its parent draws after
// it (its later siblings and their children) stays out of its shape, as drawn and as hit, so a
// press inside the hole reaches what lies below. The tutorial's dimmed screen
// with the highlighted widget showing through is a cutout followed by a full-screen shade.
class Cutout : public core::Component {};

} // namespace engine::ui
