#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"

#include <cstdint>

namespace engine::core {
class Transform;
}
namespace App::Tutorial {
class TutorialState;
}

namespace App {

// What a tutorial camera target is; stored as an integer in scenes and templates.
enum class TutorialFocusItemType : std::int32_t {
    None = 0,
    Marketplace = 1,
    Yard = 2,
    ServiceArea = 3,
    Advertising = 4,
    TowTruck = 5,
    BarnFindTowTruck = 6,
    Forklift = 7,
    JunkVehicle = 8,
};

// A scene object the tutorial can point the camera at. Made in a scene or from a template, it lists
// itself in the tutorial's focus entities when injected and stays listed; the camera only follows
// its Transform.
class TutorialFocusEntity : public engine::core::Component {
public:
    TutorialFocusItemType Type = TutorialFocusItemType::None;
    // What the camera follows; the entity's own transform unless the scene names another.
    engine::core::Transform* Transform = nullptr;

    using InitInject = engine::di::Inject<Tutorial::TutorialState&>;
    void Init(Tutorial::TutorialState& tutorialState);

    engine::core::Transform& FollowedTransform() {
        return Transform != nullptr ? *Transform : GetTransform();
    }
};

} // namespace App
