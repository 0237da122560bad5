#pragma once

#include "game/world/audio/GameSoundBehavior.h"
#include "game/world/yard/JunkVehicleBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

#include <glm/vec3.hpp>
#include <memory>

namespace AppData::Configs {
class ServiceAreaConfig;
}
namespace AppData::Entities {
class Crusher;
class IJob;
} // namespace AppData::Entities
namespace App {
class GameState;
}
namespace engine::core {
class Transform;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::tween {
class TweenManager;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

// The scene view of one crusher of the service area. It takes a crush job as soon as one is posted
// (or, when busy, as soon as it is idle again), runs the ram forward and home with its sounds, then
// turns the vehicle's view into a scrap cube in its loading area. The rules decide which job it
// gets and what a finished crush changes.
class CrusherComponent final : public engine::core::Component {
public:
    class Pool
        : public engine::di::MemoryPool<CrusherComponent, std::shared_ptr<AppData::Entities::Crusher>> {
    public:
        using engine::di::MemoryPool<CrusherComponent,
                                     std::shared_ptr<AppData::Entities::Crusher>>::MemoryPool;
    };

    // Authored in the crusher's template. A bare object (no template) makes its own at default places,
    // named as below, when it is initialised.
    engine::core::Transform* Ram = nullptr;
    engine::core::Transform* RamEndTravel = nullptr;
    // The loading area: the delivered vehicle, then its cube.
    engine::core::Transform* DropOff = nullptr;
    // Where forklifts stop to deliver and collect.
    engine::core::Transform* Staging = nullptr;

    using InitInject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&, GameState&,
                           const AppData::Configs::ServiceAreaConfig&, GameSoundBehavior::Pool&,
                           JunkVehicleBehavior::Pool&, engine::tween::TweenManager&>;
    void Init(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
              GameState& gameState, const AppData::Configs::ServiceAreaConfig& config,
              GameSoundBehavior::Pool& gameSoundPool, JunkVehicleBehavior::Pool& junkVehiclePool,
              engine::tween::TweenManager& tweens);

    // Called by the pool.
    void Spawn(std::shared_ptr<AppData::Entities::Crusher> crusher);
    void Despawn();

    // The crusher it shows; null while pooled.
    const std::shared_ptr<AppData::Entities::Crusher>& Data() const { return _data; }
    // The ram's rest position in world space.
    const glm::vec3& HomePosition() const { return _homePosition; }

protected:
    void OnDestroy() override;

private:
    void EnsureMarkers();
    void CheckForNewJob();
    // True when an open crush job names this crusher (or names none).
    bool HasOpenJobForThisCrusher() const;
    void StartCrushing();
    void RetractCrusher();
    void FinishJob();
    // Stops a press in progress: its tweens never complete and its held sound goes back.
    void StopPress();
    void ReturnHeldSound();
    GameSoundBehavior& PlaySound(GameSoundType type, float delay, bool loop);

    glm::vec3 _homePosition{0.0f};
    engine::core::Transform* _transform = nullptr;
    std::shared_ptr<AppData::Entities::Crusher> _data;
    engine::mediator::Mediator* _mediator = nullptr;
    GameSoundBehavior::Pool* _gameSoundPool = nullptr;
    JunkVehicleBehavior::Pool* _junkVehiclePool = nullptr;
    GameState* _gameState = nullptr;
    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    // The looping crushing or whirl sound of the stroke in progress.
    GameSoundBehavior* _heldSound = nullptr;
    engine::rx::Subscription _crusherJobAdded;
};

} // namespace App
