#pragma once

#include "engine/core/Component.h"

namespace engine::core {
class Transform;
}

namespace App {

// A scene object the tutorial can point the camera at. The tutorial work completes it (it registers
// itself with the tutorial when initialised); the camera only follows its Transform.
class TutorialFocusEntity : public engine::core::Component {
public:
    // What the camera follows; the entity's own transform unless the scene names another.
    engine::core::Transform* Transform = nullptr;

    engine::core::Transform& FollowedTransform() {
        return Transform != nullptr ? *Transform : GetTransform();
    }
};

} // namespace App
