#pragma once

#include "game/frame/GameUserInterfaceType.h"

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec3.hpp>

namespace engine::render {
class Outline;
}

namespace App {

// A tappable management area of the stage scene: tapping it raises TappedEvent (the tutorial waits
// for it), then selects the panel of its type and moves the camera to its centre and zoom.
class ManagementClickAreaBehavior : public engine::core::Component {
public:
    GameUserInterfaceType Type = GameUserInterfaceType::None;
    glm::vec3 CameraCenterPosition{0.0f};
    int Zoom = 0;
    // Lit while the area's panel is open; may be absent.
    engine::render::Outline* Outline = nullptr;
    // Raised on every tap that the camera lets through, before the area is selected.
    engine::ui::UiEvent<> TappedEvent;
};

} // namespace App
