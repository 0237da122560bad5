#pragma once

#include "game/frame/CameraTarget.h"
#include "game/rules/player/SelectAreaHandler.h"
#include "game/rules/player/SelectJunkVehicleHandler.h"

#include "engine/core/Component.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace engine::camera {
class Camera;
}
namespace engine::core {
class Layers;
class SceneObject;
class Transform;
} // namespace engine::core
namespace engine::mediator {
class Mediator;
}
namespace engine::physics {
class PhysicsWorld;
}
namespace engine::tween {
class TweenManager;
}
namespace App::Tutorial {
class TutorialState;
}
namespace App::Customers::Commands {
struct TapScrapVehicleCommand;
}

namespace App {

class CameraTutorialRules;
class ManagementClickAreaBehavior;
class TutorialFocusEntity;
class UIState;

// The stage's main camera: the world point it looks at and its orthographic size, the glides and
// zooms that follow them, the drag with its inertia inside the world's bounds, the taps on world
// objects, and the tutorial's follow and tap filter.
//
// The rules and screens move the camera only through its target's CameraFocus and CameraZoom. The
// camera always keeps its height and its authored rotation: to look at P it stands at
// (P.x - h, h, P.z - h).
class CameraControlComponent : public engine::core::Component, public CameraTarget {
public:
    static constexpr float GlideSeconds = 0.5f;
    static constexpr float FollowZoom = 40.0f;
    static constexpr float FollowZoomSeconds = 1.0f;
    static constexpr float BoundsRadius = 150.0f;

    CameraControlComponent();
    ~CameraControlComponent() override;

    void Init(engine::mediator::Mediator& mediator, UIState& uiState, Tutorial::TutorialState& tutorialState,
              CameraTutorialRules& tutorialRules, engine::tween::TweenManager& tweens,
              engine::physics::PhysicsWorld& physics, const engine::core::Layers& layers);

    // The engine camera; Init takes the one on this object when the scene names none.
    engine::camera::Camera* Camera = nullptr;

    // Glides to look at the point (and zooms when zoom > 0); ignored while following.
    void FocusOnPosition(const glm::vec3& worldPosition, float zoom);
    glm::vec3 GetWorldToScreenPosition(const glm::vec3& worldPosition) const;
    // Where the camera stands to look at the point; also kept as the last computed target.
    glm::vec3 GetCameraFocusedPosition(const glm::vec3& worldPosition);
    // Glides over the area's camera centre, also while following.
    void FocusOnClickArea(const ManagementClickAreaBehavior& area, float zoom);

    // A camera position pulled inside the world: the whole vector (height too) may be at most
    // BoundsRadius long, shortening only x and z; the height is then the camera's own.
    glm::vec3 Bounds(glm::vec3 position) const;
    bool IsFollowing() const { return _followTransform != nullptr; }
    float CameraHeight() const { return _cameraHeight; }

protected:
    void Update(const engine::core::FrameTime& time) override;
    void OnDestroy() override;

private:
    void ZoomTo(float zoom);
    void Pan(const glm::vec3& delta);
    void Tap(const glm::vec2& screenPosition);
    void Classify(engine::core::SceneObject& tapped);
    void HandleArea(ManagementClickAreaBehavior& area);
    void SelectArea(GameUserInterfaceType type, const glm::vec3& position, int zoom);
    void Follow(TutorialFocusEntity* entity);
    static ManagementClickAreaBehavior* AreaOf(engine::core::SceneObject& object);

    engine::mediator::Mediator* _mediator = nullptr;
    UIState* _uiState = nullptr;
    Tutorial::TutorialState* _tutorialState = nullptr;
    CameraTutorialRules* _tutorialRules = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::physics::PhysicsWorld* _physics = nullptr;
    engine::core::Transform* _transform = nullptr;

    float _cameraHeight = 0.0f;
    glm::vec3 _cameraScratchPosition{0.0f};
    glm::vec3 _lastInertialPosition{0.0f};
    float _swipeVelocity = 0.0f;
    int _layerBarnFind = -1;
    int _layerJunkVehicle = -1;
    int _layerScrapVehicle = -1;
    int _layerManageClickArea = -1;

    Player::Commands::SelectAreaCommand _selectAreaCommand;
    Player::Commands::SelectJunkVehicleCommand _selectJunkVehicleCommand;
    std::unique_ptr<Customers::Commands::TapScrapVehicleCommand> _tapScrapVehicleCommand;
    engine::core::Transform* _followTransform = nullptr;
    int _preFollowZoom = DefaultZoom;

    engine::rx::Subscription _focusSubscription;
    engine::rx::Subscription _zoomSubscription;
    engine::rx::Subscription _panSubscription;
    engine::rx::Subscription _tapSubscription;
    engine::rx::Subscription _followSubscription;
};

} // namespace App
