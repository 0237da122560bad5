/*
 * Moves the yard camera and turns taps in the world into mediator commands. Init must run first:
 * it stores the collaborators and subscribes to focus, zoom, pan, tap and tutorial follow. Focus
 * and zoom requests run as tweens on the transform and the camera, while a pan moves the transform
 * at once and leaves a target for Update to drift towards. Update gives way to a running transform
 * tween, then to a followed entity, then to an active touch. A tap is raycast and sorted by the
 * layer of the object hit.
 */
#include "game/world/CameraControlComponent.h"

#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/model/places/BarnFindAD.h"
#include "game/rules/customers/TapScrapVehicleHandler.h"
#include "game/rules/tutorial/TutorialFocusEntity.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/world/barnfind/BarnFindBehavior.h"
#include "game/world/input/CameraTutorialRules.h"
#include "game/world/input/GameLayers.h"
#include "game/world/input/IJunkVehicleTapTarget.h"
#include "game/world/traffic/ScrapVehicleBehavior.h"

#include "engine/camera/Camera.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {

// Taken off x and z of a tapped vehicle's position before it is sent: a vehicle at (12, 0, 8) is
// reported as (7, 0, 3).
constexpr float VehicleFocusOffset = 5.0f;
constexpr int BarnFindZoom = 25;

// Turns the direction about the world origin and blends the length, as camera glides around the
// yard do; degenerate cases fall back to a straight blend.
glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector this short has no usable direction, and dividing by its length would give huge or
    // NaN components.
    if (fromLength < 1e-6f || toLength < 1e-6f) {
        return from + (to - from) * t;
    }
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float sine = std::sin(angle);
    glm::vec3 direction;
    // Parallel or opposite directions would make the division below blow up. The tiny offset keeps
    // normalize from getting a zero vector when opposite directions cancel out halfway.
    if (sine < 1e-5f) {
        direction = glm::normalize(a + (b - a) * t + glm::vec3(1e-9f));
    } else {
        direction = (std::sin((1.0f - t) * angle) * a + std::sin(t * angle) * b) / sine;
    }
    // The length is blended apart from the direction: from 10 to 20 at t 0.25 it is 12.5.
    return direction * (fromLength + (toLength - fromLength) * t);
}

} // namespace

CameraControlComponent::CameraControlComponent()
    : _tapScrapVehicleCommand(std::make_unique<Customers::Commands::TapScrapVehicleCommand>()) {
    // Updates may arrive before Init, which is why Update checks for a null transform.
    SetWantsUpdate(true);
}

// Defined where the command type is complete, since unique_ptr needs the full type to delete it.
CameraControlComponent::~CameraControlComponent() = default;

// Keeps plain pointers to everything passed by reference except the layers, so those objects must
// outlive this component's use of them.
void CameraControlComponent::Init(engine::mediator::Mediator& mediator, UIState& uiState,
                                  Tutorial::TutorialState& tutorialState, CameraTutorialRules& tutorialRules,
                                  engine::tween::TweenManager& tweens, engine::physics::PhysicsWorld& physics,
                                  const engine::core::Layers& layers) {
    _mediator = &mediator;
    _uiState = &uiState;
    _tutorialState = &tutorialState;
    _tutorialRules = &tutorialRules;
    _tweens = &tweens;
    _physics = &physics;
    _transform = &GetTransform();
    // A camera assigned beforehand wins over the one on this object. It may still be null, so the
    // methods that use it check.
    if (Camera == nullptr) {
        Camera = GetComponent<engine::camera::Camera>();
    }
    _lastInertialPosition = _transform->Position();
    // Read once and then used as the fixed height in Bounds and in the focus, area and follow
    // targets.
    _cameraHeight = _transform->Position().y;
    _cameraScratchPosition = glm::vec3(0.0f);

    _selectAreaCommand = {glm::vec3(0.0f), GameUserInterfaceType::ServiceArea, 20};
    _selectJunkVehicleCommand = {nullptr, glm::vec3(0.0f)};
    _tapScrapVehicleCommand->ScrapVehicle = nullptr;
    _layerBarnFind = layers.IndexOf(GameLayers::BarnFind);
    _layerJunkVehicle = layers.IndexOf(GameLayers::JunkVehicleEntity);
    _layerScrapVehicle = layers.IndexOf(GameLayers::RecyclingTruckEntity);
    _layerManageClickArea = layers.IndexOf(GameLayers::TapArea);

    // The negative zoom tells FocusOnPosition to leave the zoom as it is.
    _focusSubscription =
        CameraFocus.Subscribe([this](const glm::vec3& focus) { FocusOnPosition(focus, -1.0f); });
    _zoomSubscription = CameraZoom.Subscribe([this](int zoom) { ZoomTo(static_cast<float>(zoom)); });
    _panSubscription =
        uiState.PlayerPannedWorldDelta.Subscribe([this](const glm::vec3& delta) { Pan(delta); });
    _tapSubscription =
        uiState.PlayerTappedDisplayPosition.Subscribe([this](const glm::vec2& at) { Tap(at); });
    // Set before the follow subscription, because Follow with a null entity zooms back to this
    // value.
    _preFollowZoom = CameraZoom.Value();
    _followSubscription =
        tutorialRules.CameraFollowItem.Subscribe([this](TutorialFocusEntity* entity) { Follow(entity); });
}

// Pulls a position back towards the world origin. The measured length includes y, but only x and z
// are scaled, which keeps the heading over the ground; at twice BoundsRadius both are halved. The
// incoming height is then replaced by the camera's own.
glm::vec3 CameraControlComponent::Bounds(glm::vec3 position) const {
    const float length = glm::length(position);
    if (length > BoundsRadius) {
        position.x *= BoundsRadius / length;
        position.z *= BoundsRadius / length;
    }
    position.y = _cameraHeight;
    return position;
}

// The camera stands back by its own height on both x and z, to look at the point along a diagonal.
// With height 50, the point (10, 0, 20) gives (-40, 50, -30); the point's y is ignored.
glm::vec3 CameraControlComponent::GetCameraFocusedPosition(const glm::vec3& worldPosition) {
    _cameraScratchPosition = {worldPosition.x - _cameraHeight, _cameraHeight,
                              worldPosition.z - _cameraHeight};
    return _cameraScratchPosition;
}

// Does nothing before Init or while following, so a focus request cannot drag the camera off the
// followed entity. A zoom of zero or less keeps the current one.
void CameraControlComponent::FocusOnPosition(const glm::vec3& worldPosition, float zoom) {
    if (_tweens == nullptr || IsFollowing()) {
        return;
    }
    const glm::vec3 target = GetCameraFocusedPosition(worldPosition);
    // A new glide replaces the one under way rather than fighting it.
    _tweens->Kill(_transform);
    _tweens->Move(*_transform, target, GlideSeconds).SetEase(engine::tween::Ease::InOutSine);
    if (zoom > 0.0f) {
        ZoomTo(zoom);
    }
}

// Unlike FocusOnPosition, this uses the area's x and z directly as the camera's own position,
// without the diagonal offset, and it also runs while following: Update leaves the follow step out
// until the tween ends.
void CameraControlComponent::FocusOnClickArea(const ManagementClickAreaBehavior& area, float zoom) {
    if (_tweens == nullptr) {
        return;
    }
    const glm::vec3 centre = area.CameraCenterPosition;
    _tweens->Kill(_transform);
    _tweens->Move(*_transform, {centre.x, _cameraHeight, centre.z}, GlideSeconds)
        .SetEase(engine::tween::Ease::InOutSine);
    if (zoom > 0.0f && Camera != nullptr) {
        // Zooms while following too, so it bypasses the follow check of ZoomTo.
        _tweens->Kill(Camera);
        _tweens
            ->Value(Camera->OrthographicSize(), zoom, GlideSeconds,
                    [this](float size) { Camera->SetOrthographicSize(size); })
            .SetEase(engine::tween::Ease::InOutSine)
            .SetTarget(Camera);
    }
}

glm::vec3 CameraControlComponent::GetWorldToScreenPosition(const glm::vec3& worldPosition) const {
    return Camera != nullptr ? Camera->WorldToScreenPoint(worldPosition) : glm::vec3(0.0f);
}

// Refused while following, so changes to CameraZoom cannot disturb the follow zoom.
void CameraControlComponent::ZoomTo(float zoom) {
    if (_tweens == nullptr || Camera == nullptr || IsFollowing()) {
        return;
    }
    // The value tween below is tagged with the camera as its target, which is how this call finds
    // and replaces an earlier zoom.
    _tweens->Kill(Camera);
    _tweens
        ->Value(Camera->OrthographicSize(), zoom, GlideSeconds,
                [this](float size) { Camera->SetOrthographicSize(size); })
        .SetEase(engine::tween::Ease::InOutSine)
        .SetTarget(Camera);
}

void CameraControlComponent::Pan(const glm::vec3& delta) {
    if (_tutorialState->TutorialEnabled.Value() && _tutorialRules->IgnoreWorldPanning) {
        return;
    }
    const glm::vec3 position = Bounds(_transform->Position() + delta);
    _transform->SetPosition(position);
    const float speed = glm::length(delta);
    // The drift target lies beyond the new position by the delta times its own length, so quick
    // swipes carry much further: a delta of 2 aims 4 ahead, one of 0.5 only 0.25.
    _lastInertialPosition = Bounds(position + delta * speed);
    // This is the length of the last delta, not a distance per second; Update uses it as a rate.
    _swipeVelocity = speed;
}

void CameraControlComponent::Update(const engine::core::FrameTime& time) {
    if (_transform == nullptr) {
        return;
    }
    // The tween owns the transform while it runs. Moving the drift target along with it keeps an
    // earlier swipe from pulling the camera back afterwards.
    if (_tweens->IsTweening(_transform)) {
        _lastInertialPosition = _transform->Position();
        return;
    }
    const glm::vec3 position = _transform->Position();
    if (_followTransform != nullptr) {
        const glm::vec3 followed = _followTransform->Position();
        const glm::vec3 target(followed.x - _cameraHeight, _cameraHeight, followed.z - _cameraHeight);
        // The frame time serves as the blend fraction: at 0.02 seconds the camera covers 2% of the
        // remaining way, so it trails the entity softly and slows as it gets near.
        _transform->SetPosition(Slerp(position, target, time.DeltaTime));
        return;
    }
    // During a touch the camera moves through Pan alone; the drift waits for release.
    if (_uiState->PlayerTouchActive.Value()) {
        return;
    }
    // With a swipe value of 3 and a 0.02 second frame, 6% of the remaining distance is covered.
    // The swipe value is not reduced here; the drift fades because the distance shrinks. The upper
    // clamp stops a long frame from overshooting.
    const float factor = std::clamp(_swipeVelocity * time.DeltaTime, 0.0f, 1.0f);
    if (factor > 0.0f) {
        _transform->SetPosition(position + (_lastInertialPosition - position) * factor);
    }
}

// The tweens and subscriptions call back into this component, so they have to end before it goes.
// The manager is null if Init never ran.
void CameraControlComponent::OnDestroy() {
    if (_tweens != nullptr) {
        _tweens->Kill(_transform);
        _tweens->Kill(Camera);
    }
    _focusSubscription.Dispose();
    _zoomSubscription.Dispose();
    _panSubscription.Dispose();
    _tapSubscription.Dispose();
    _followSubscription.Dispose();
}

// Outside the tutorial any object hit goes to Classify. During it, only a click area of the
// allowed type responds, so taps on vehicles have no effect.
void CameraControlComponent::Tap(const glm::vec2& screenPosition) {
    if (Camera == nullptr) {
        return;
    }
    const bool tutorial = _tutorialState->TutorialEnabled.Value();
    if (tutorial &&
        (_tutorialRules->IgnoreWorldTaps || _tutorialRules->AllowedTapItem == GameUserInterfaceType::None)) {
        return;
    }
    engine::physics::RaycastHit hit;
    if (!_physics->Raycast(Camera->ScreenPointToRay(screenPosition), hit)) {
        return;
    }
    engine::core::SceneObject& tapped = *hit.Object;
    if (!tutorial) {
        Classify(tapped);
        return;
    }
    if (tapped.Layer() != _layerManageClickArea) {
        return;
    }
    ManagementClickAreaBehavior* area = AreaOf(tapped);
    if (area != nullptr && area->Type == _tutorialRules->AllowedTapItem) {
        HandleArea(*area);
    }
}

void CameraControlComponent::Classify(engine::core::SceneObject& tapped) {
    // A view's collider may sit on one of its children, so the behaviours are looked for upwards.
    const int layer = tapped.Layer();
    // Without this return, a negative layer could match a stored layer index that is also
    // negative.
    if (layer < 0) {
        return;
    }
    if (layer == _layerScrapVehicle) {
        if (auto* truck = tapped.GetComponentInParent<ScrapVehicleBehavior>()) {
            _tapScrapVehicleCommand->ScrapVehicle = truck;
            _mediator->Send(*_tapScrapVehicleCommand);
        }
    }
    if (layer == _layerBarnFind) {
        auto* truck = tapped.GetComponentInParent<BarnFindBehavior>();
        // Only an offer in the Available state can be opened; in other states the tap does
        // nothing.
        if (truck != nullptr && truck->BarnFind != nullptr &&
            truck->BarnFind->State.Value() == AppData::Entities::BarnFindType::Available) {
            const glm::vec3 at = truck->GetTransform().Position();
            SelectArea(GameUserInterfaceType::BarnFind,
                       {at.x - VehicleFocusOffset, at.y, at.z - VehicleFocusOffset}, BarnFindZoom);
        }
    }
    if (layer == _layerJunkVehicle) {
        if (auto* vehicle = tapped.GetComponentInParent<IJunkVehicleTapTarget>()) {
            const glm::vec3 at = tapped.GetTransform().Position();
            _selectJunkVehicleCommand.JunkVehicle = vehicle->Data();
            _selectJunkVehicleCommand.Position = {at.x - VehicleFocusOffset, at.y, at.z - VehicleFocusOffset};
            _mediator->Send(_selectJunkVehicleCommand);
            // The command keeps no vehicle alive between taps.
            _selectJunkVehicleCommand.JunkVehicle.reset();
        }
    }
    if (layer == _layerManageClickArea) {
        if (ManagementClickAreaBehavior* area = AreaOf(tapped)) {
            HandleArea(*area);
        }
    }
}

// Looks on the object itself and then on its direct parent, no higher, so a click area's collider
// may sit at most one level below the behaviour.
ManagementClickAreaBehavior* CameraControlComponent::AreaOf(engine::core::SceneObject& object) {
    if (auto* own = object.GetComponent<ManagementClickAreaBehavior>()) {
        return own;
    }
    engine::core::Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? parent->Object().GetComponent<ManagementClickAreaBehavior>() : nullptr;
}

void CameraControlComponent::HandleArea(ManagementClickAreaBehavior& area) {
    // Read first: a listener may take the area's object out of the scene.
    const GameUserInterfaceType type = area.Type;
    const glm::vec3 centre = area.CameraCenterPosition;
    const int zoom = area.Zoom;
    area.TappedEvent.Invoke();
    SelectArea(type, centre, zoom);
}

// One command object is reused for every selection, so all three fields must be written each time
// or values from the previous tap would be sent.
void CameraControlComponent::SelectArea(GameUserInterfaceType type, const glm::vec3& position, int zoom) {
    _selectAreaCommand.Type = type;
    _selectAreaCommand.Position = position;
    _selectAreaCommand.Zoom = zoom;
    _mediator->Send(_selectAreaCommand);
}

void CameraControlComponent::Follow(TutorialFocusEntity* entity) {
    // A destroyed entity is treated like null and ends the follow, so its transform is not picked
    // up.
    if (entity != nullptr && !entity->Object().IsDestroyed()) {
        // Remembers the requested zoom rather than the camera's current size, which may be partway
        // through a tween.
        _preFollowZoom = CameraZoom.Value();
        _followTransform = &entity->FollowedTransform();
        if (Camera != nullptr) {
            // Started directly rather than through ZoomTo, which refuses while following.
            _tweens->Kill(Camera);
            _tweens
                ->Value(Camera->OrthographicSize(), FollowZoom, FollowZoomSeconds,
                        [this](float size) { Camera->SetOrthographicSize(size); })
                .SetEase(engine::tween::Ease::Linear)
                .SetTarget(Camera);
        }
        return;
    }
    // Cleared first, since ZoomTo would otherwise ignore the return to the earlier zoom.
    _followTransform = nullptr;
    ZoomTo(static_cast<float>(_preFollowZoom));
}

} // namespace App
