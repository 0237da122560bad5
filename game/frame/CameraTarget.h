#pragma once

#include "engine/rx/ReactiveProperty.h"

#include <glm/vec3.hpp>

namespace App {

// Where the stage's camera looks and how far it zooms. The rules and screens move the camera only
// through these two (a plain Set when only a change should move it, SetValueAndForceNotify when the
// same target must be announced again); the camera control in the world follows them.
struct CameraTarget {
    static constexpr int DefaultZoom = 50;

    engine::rx::ReactiveProperty<glm::vec3> CameraFocus{glm::vec3(0.0f)};
    engine::rx::ReactiveProperty<int> CameraZoom{DefaultZoom};
};

} // namespace App
