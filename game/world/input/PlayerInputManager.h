#pragma once

#include "engine/di/ITickable.h"
#include "engine/di/Inject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/RaycastResult.h"

#include <array>
#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::app {
class AppEvents;
}
namespace engine::core {
class Layers;
class SceneManager;
} // namespace engine::core
namespace engine::input {
class ITouchInput;
}
namespace engine::physics {
class PhysicsWorld;
}
namespace engine::ui {
class EventSystem;
}

namespace App {

class CameraControlComponent;
class UIState;

// Turns the touch screen into the stage's taps and pans, once a frame: one finger drags the world
// (the grabbed ground point stays under the finger), a touch that ends within TAP_OFFSET_MARGIN
// pixels of where it began taps it. Touches over the UI neither pan nor tap. The back key quits
// the game through the application's quit, so the quit hooks save first.
//
// A touch ends, without a tap, when it is cancelled or when a second finger comes down; a touch
// whose start missed the ground grabs the first ground point it moves over, and a move off the
// ground pans nothing, so the camera never jumps.
class PlayerInputManager final : public engine::di::ITickable {
public:
    static constexpr float TAP_OFFSET_MARGIN = 15.0f;
    static constexpr float GroundQueryLength = 1000.0f;
    static constexpr std::size_t HitCapacity = 100;

    using Inject = engine::di::Inject<CameraControlComponent&, UIState&, engine::input::ITouchInput&,
                                      engine::physics::PhysicsWorld&, const engine::core::Layers&,
                                      engine::app::AppEvents&, engine::core::SceneManager*>;
    PlayerInputManager(CameraControlComponent& cameraControl, UIState& uiState,
                       engine::input::ITouchInput& touches, engine::physics::PhysicsWorld& physics,
                       const engine::core::Layers& layers, engine::app::AppEvents& appEvents,
                       engine::core::SceneManager* scenes);
    PlayerInputManager(const PlayerInputManager&) = delete;
    PlayerInputManager& operator=(const PlayerInputManager&) = delete;

    void Tick() override;

    bool TouchInProgress() const { return _touchInProgress; }

private:
    void TouchStart(int fingerId, const glm::vec2& position);
    void TouchMove(const glm::vec2& position);
    void TouchEnd(const glm::vec2& position);
    void TouchAbandon();
    bool GroundPoint(const glm::vec2& screenPosition, glm::vec3& point);
    bool IsOverUI(const glm::vec2& screenPosition);
    engine::ui::EventSystem* CurrentEventSystem() const;

    CameraControlComponent& _cameraControl;
    UIState& _uiState;
    engine::input::ITouchInput& _touches;
    engine::physics::PhysicsWorld& _physics;
    engine::app::AppEvents& _appEvents;
    engine::core::SceneManager* _scenes;
    int _layerUI;
    int _groundLayer;

    glm::vec3 _touchStartPosition{0.0f};
    glm::vec3 _touchEndPosition{0.0f};
    glm::vec3 _touchWorldStartPosition{0.0f};
    glm::vec3 _touchWorldPanDelta{0.0f};
    bool _touchDetected = false;
    glm::vec3 _touchDetectedDisplayPosition{0.0f};
    bool _touchInProgress = false;
    bool _hasWorldStart = false;
    int _fingerId = 0;

    std::vector<engine::ui::RaycastResult> _uiResults;
    std::array<engine::physics::RaycastHit, HitCapacity> _hits{};
};

} // namespace App
