#pragma once

#include "engine/core/Component.h"
#include "engine/rx/ReactiveProperty.h"

#include <glm/vec3.hpp>

namespace App {

// The state of the stage's main camera: the world point it looks at and its orthographic size. The
// rules and screens move the camera only through these two properties (a plain Set when only a
// change should move it, SetValueAndForceNotify when the same target must be announced again); the
// camera controller completes this component with the tweens, the drag and the taps that follow
// them.
class CameraControlComponent : public engine::core::Component {
public:
    static constexpr int DefaultZoom = 50;

    CameraControlComponent();
    ~CameraControlComponent() override;

    engine::rx::ReactiveProperty<glm::vec3> CameraFocus{glm::vec3(0.0f)};
    engine::rx::ReactiveProperty<int> CameraZoom{DefaultZoom};
};

} // namespace App
