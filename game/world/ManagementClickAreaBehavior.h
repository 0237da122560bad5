#pragma once

#include "engine/core/Component.h"
#include "game/frame/GameUserInterfaceType.h"

#include <glm/vec3.hpp>

namespace App {

// A tappable management area of the stage scene: tapping it selects the panel of its type and
// moves the camera to its centre and zoom.
class ManagementClickAreaBehavior : public engine::core::Component {
public:
    GameUserInterfaceType Type = GameUserInterfaceType::None;
    glm::vec3 CameraCenterPosition{0.0f};
    int Zoom = 0;
};

} // namespace App
