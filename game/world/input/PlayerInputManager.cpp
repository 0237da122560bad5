/*
 * Polls the back key and the touches on each Tick and publishes the outcome on UIState: whether a
 * touch is active, how far the world is panned, and where a tap landed. One finger is followed
 * from TouchStart through TouchMove to TouchEnd or TouchAbandon, and _touchInProgress guards the
 * later steps. Pans are measured in world space through a ground raycast, taps in screen pixels. A
 * raycast through the UI filters out both.
 */
#include "game/world/input/PlayerInputManager.h"

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/world/CameraControlComponent.h"
#include "game/world/input/GameLayers.h"

#include "engine/app/AppEvents.h"
#include "engine/camera/Camera.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ITouchInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace App {

namespace {

// Room reserved once for UI hits; clearing the vector after each query keeps its capacity, so
// ordinary queries need not allocate.
constexpr std::size_t UIResultCapacity = 32;

} // namespace

PlayerInputManager::PlayerInputManager(CameraControlComponent& cameraControl, UIState& uiState,
                                       engine::input::ITouchInput& touches,
                                       engine::physics::PhysicsWorld& physics,
                                       const engine::core::Layers& layers, engine::app::AppEvents& appEvents,
                                       engine::core::SceneManager* scenes)
    : _cameraControl(cameraControl)
    , _uiState(uiState)
    , _touches(touches)
    , _physics(physics)
    , _appEvents(appEvents)
    , _scenes(scenes)
    , _layerUI(layers.IndexOf(GameLayers::UI))
    , _groundLayer(layers.IndexOf(GameLayers::GroundPathCollider)) {
    _uiResults.reserve(UIResultCapacity);
}

void PlayerInputManager::Tick() {
    if (_appEvents.BackKeyDown()) {
        // The back key closes the open panel first, as its close button would; with none open it quits.
        if (_uiState.CurrentManageUI.Value() != GameUserInterfaceType::None) {
            for (ManageUI* panel : _uiState.ManageUI) {
                if (panel->IsShown() && panel->CloseButton != nullptr) {
                    panel->CloseButton->Press();
                } else if (panel->IsShown()) {
                    panel->Show(false);
                }
            }
            // The back key uses up the whole tick, so touches are not looked at until the next
            // one.
            return;
        }
        _appEvents.RequestQuit();
        return;
    }
    if (_touches.TouchCount() != 1) {
        // Lifting every finger or adding a second one ends the touch, so nothing stays held.
        TouchAbandon();
        return;
    }
    const engine::input::Touch& touch = _touches.GetTouch(0);
    // Another finger has replaced the followed one. Carrying on would measure its position against
    // the first finger's start and make the world jump.
    if (_touchInProgress && touch.FingerId != _fingerId) {
        TouchAbandon();
        return;
    }
    switch (touch.Phase) {
    case engine::input::TouchPhase::Began:
        TouchStart(touch.FingerId, touch.Position);
        break;
    case engine::input::TouchPhase::Moved:
        // A finger left over from an abandoned touch, such as one of two after the other lifts,
        // still reports moves. They are ignored until a new touch begins.
        if (_touchInProgress) {
            TouchMove(touch.Position);
        }
        break;
    case engine::input::TouchPhase::Ended:
        if (_touchInProgress) {
            TouchEnd(touch.Position);
        }
        break;
    case engine::input::TouchPhase::Cancelled:
        TouchAbandon();
        break;
    case engine::input::TouchPhase::Stationary:
        break;
    }
}

void PlayerInputManager::TouchStart(int fingerId, const glm::vec2& position) {
    _touchInProgress = true;
    _fingerId = fingerId;
    _touchStartPosition = glm::vec3(position, 0.0f);
    _hasWorldStart = GroundPoint(position, _touchWorldStartPosition);
    _uiState.PlayerTouchActive.Set(true);
}

void PlayerInputManager::TouchMove(const glm::vec2& position) {
    glm::vec3 ground(0.0f);
    if (!GroundPoint(position, ground)) {
        return;
    }
    if (!_hasWorldStart) {
        _touchWorldStartPosition = ground;
        _hasWorldStart = true;
        return;
    }
    // Start minus current moves the view against the finger: grabbed at x = 10 and now over x = 12
    // gives -2. The start stays fixed during the touch, so this is the whole offset still to be
    // made up, not the change since the last move.
    _touchWorldPanDelta = _touchWorldStartPosition - ground;
    if (!IsOverUI(position)) {
        _uiState.PlayerPannedWorldDelta.OnNext(_touchWorldPanDelta);
    }
}

void PlayerInputManager::TouchEnd(const glm::vec2& position) {
    _touchInProgress = false;
    if (IsOverUI(position)) {
        _uiState.PlayerTouchActive.Set(false);
        return;
    }
    _touchEndPosition = glm::vec3(position, 0.0f);
    // The margin is inclusive. From (100, 100) to (109, 112) is exactly 15 pixels and still a tap;
    // to (110, 112) is about 15.6 and is not.
    _touchDetected = glm::distance(_touchStartPosition, _touchEndPosition) <= TAP_OFFSET_MARGIN;
    if (_touchDetected) {
        _touchDetectedDisplayPosition = _touchEndPosition;
        _uiState.PlayerTappedDisplayPosition.OnNext(position);
    }
    // Cleared last, so the tap is published while PlayerTouchActive is still true.
    _uiState.PlayerTouchActive.Set(false);
}

void PlayerInputManager::TouchAbandon() {
    // Tick calls this on every frame without exactly one finger, so the guard keeps idle frames
    // from publishing and from wiping the last tap's result.
    if (!_touchInProgress) {
        return;
    }
    _touchInProgress = false;
    _touchDetected = false;
    _uiState.PlayerTouchActive.Set(false);
}

bool PlayerInputManager::GroundPoint(const glm::vec2& screenPosition, glm::vec3& point) {
    const engine::camera::Camera* camera = _cameraControl.Camera;
    if (camera == nullptr || _groundLayer < 0) {
        return false;
    }
    // The query fills the shared _hits buffer, and only the first count entries belong to this
    // ray. Hits on other layers are skipped, so an object in front of the ground does not hide it.
    const std::size_t count =
        _physics.RaycastAll(camera->ScreenPointToRay(screenPosition), _hits, GroundQueryLength);
    for (std::size_t i = 0; i < count; ++i) {
        if (_hits[i].Layer == _groundLayer) {
            point = _hits[i].Point;
            return true;
        }
    }
    return false;
}

engine::ui::EventSystem* PlayerInputManager::CurrentEventSystem() const {
    // Looked up per query: the start-up may replace the event system after this was made.
    if (_scenes != nullptr) {
        return engine::ui::EventSystem::Current(*_scenes);
    }
    // Without a scene manager, the camera's own scene supplies the event system.
    return engine::ui::EventSystem::Current(_cameraControl.GetScene());
}

bool PlayerInputManager::IsOverUI(const glm::vec2& screenPosition) {
    engine::ui::EventSystem* system = CurrentEventSystem();
    // With no event system nothing counts as UI, so touches go through to the world.
    if (system == nullptr) {
        return false;
    }
    system->RaycastAll(screenPosition, _uiResults);
    bool over = false;
    for (const auto& result : _uiResults) {
        // Only hits on the UI layer block the world; raycast results on other layers let the touch
        // through.
        if (result.Layer == _layerUI) {
            over = true;
            break;
        }
    }
    _uiResults.clear();
    return over;
}

} // namespace App
