#pragma once

#include "game/frame/TimeStepLoop.h"
#include "game/rules/jobs/IForkliftAgent.h"
#include "game/world/agents/BehaviorEntity.h"
#include "game/world/audio/GameSoundBehavior.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace AppData::Entities {
class Crusher;
class ForkLift;
class IJob;
} // namespace AppData::Entities
namespace App::Jobs {
class JobsState;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace App::ServiceArea {
class ServiceAreaState;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::bt {
class TreeRunner;
}
namespace engine::core {
class Transform;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::nav {
class IWaypointGraphs;
}
namespace engine::render {
class Outline;
}
namespace engine::rx {
class MessageBus;
}
namespace engine::tween {
class TweenManager;
}

namespace App {

template <typename T>
class IIdGenerator;
class IPathFinder;
class ServiceAreaParkingComponent;
class SettingsState;
class UIState;
class YardSpotComponent;

// The forklift agent: one pooled scene object per forklift of the fleet. It parks at the service spot
// it takes when it first appears, claims forklift jobs from the board with its tree's conditions,
// drives each job's tasks in order over the forklift graph, turns, backs up and works its forks at
// pickups and drops, and reports every finished task to the board, which says what the task does to
// the yard. The tree ticks once per simulation step; fork and manoeuvre moves are tweens stepped by
// the main loop, and the tasks waiting on them are ended from their completion callbacks.
//
// Template: the agent on the root, "Forks" (the carriage the fork moves raise and lower),
// "ForksPosition" (a child of the forks: a carried load becomes its first child), "Outline" and a
// BehaviorTreeComponent with the forklift's tree. The agent makes its own follower on the graph
// tagged "ForkliftPathFinder" unless the template has one. A bare object still parks and carries,
// using its own transform for missing markers; without a tree it takes no jobs.
class ForkliftBehavior final : public BehaviorEntity, public Jobs::IForkliftAgent {
public:
    class Pool
        : public engine::di::MemoryPool<ForkliftBehavior, std::shared_ptr<AppData::Entities::ForkLift>> {
    public:
        using engine::di::MemoryPool<ForkliftBehavior,
                                     std::shared_ptr<AppData::Entities::ForkLift>>::MemoryPool;
    };

    using JobList = engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::IJob>>;

    static constexpr const char* GraphTag = "ForkliftPathFinder";
    static constexpr float LiftedForksHeight = 1.5f;
    static constexpr float LoweredForksHeight = 0.0f;
    // How far the forklift backs straight away from a pickup.
    static constexpr float BackUpDistance = 5.0f;
    // Closer to Home than this, the forklift is home.
    static constexpr float HomeDistance = 1.0f;
    static constexpr float SoundSpatialBlend = 0.5f;
    static constexpr float SoundVolume = 1.0f;

    ForkliftBehavior();
    ~ForkliftBehavior() override;

    // Authored; the agent's own transform on a bare object.
    engine::core::Transform* Forks = nullptr;
    engine::core::Transform* ForksPosition = nullptr;
    // The forklift's own follower, set at creation.
    IPathFinder* PathFinder = nullptr;
    // The forklift shown, set at spawn and kept after a despawn.
    std::shared_ptr<AppData::Entities::ForkLift> ForkLift;
    // Set by the manoeuvre tasks; called when a turn-and-approach or a back-up ends.
    std::function<void()> OnForkliftCompletedMove;
    // Set by the fork tasks; called when a lift or a lowering ends.
    std::function<void()> OnForkMoveCompleted;
    // Authored; null on a bare object.
    engine::render::Outline* Outline = nullptr;

    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, Quillaret::Common::IFeatureLogger&,
                           Upgrades::UpgradeState&, UIState&, Jobs::JobsState&, Junkyard::JunkyardState&,
                           ServiceArea::ServiceAreaState&, GameSoundBehavior::Pool&, TimeStepLoop::Pool&,
                           engine::rx::MessageBus&, engine::tween::TweenManager&, SettingsState&,
                           IIdGenerator<std::int64_t>&, engine::nav::IWaypointGraphs*>;
    // Once per pooled object, before its first spawn.
    void Init(engine::mediator::Mediator& mediator, Quillaret::Common::IFeatureLogger& featureLogger,
              Upgrades::UpgradeState& upgradeState, UIState& uiState, Jobs::JobsState& jobsState,
              Junkyard::JunkyardState& junkyardState, ServiceArea::ServiceAreaState& serviceAreaState,
              GameSoundBehavior::Pool& gameSoundPool, TimeStepLoop::Pool& loopPool,
              engine::rx::MessageBus& bus, engine::tween::TweenManager& tweens, SettingsState& settings,
              IIdGenerator<std::int64_t>& ids, engine::nav::IWaypointGraphs* graphs);

    // Called by the pool.
    void Spawn(std::shared_ptr<AppData::Entities::ForkLift> forkLift);
    void Despawn();

    // Whether this forklift may claim a job of that JobType now.
    bool IsJobAvailable(std::string_view type) const;
    // Claims the oldest open job of that type; the forklift's job from now on, or null (warned).
    std::shared_ptr<AppData::Entities::IJob> GetJob(std::string_view type);
    // Idle, a yard spot is free and some job of any kind is open: the drive home gives up.
    bool IsAnyJobAvailable() const;
    // Reports the task in hand as finished; the board's reply becomes the forklift's job.
    void CompleteTask();
    void LiftForks();
    void LowerForks();
    // Turns around and moves so that the forks meet the yard job's vehicle.
    void MoveTowardsPickupPoint();
    // Backs straight away from where the forklift stands.
    void MoveBackAwayFromPickup();
    // Asks the view of that entity onto the forks (the attach handshake).
    void ParentObjectById(std::int64_t childId) override;

    bool IsHome() const;
    bool AnyJobIsAvailable() const;
    bool CrusherIsIdle() const;
    bool YardSpotAvailable() const;

    // The forklift shown; null before the first spawn.
    const std::shared_ptr<AppData::Entities::ForkLift>& Data() const { return ForkLift; }
    // The service spot taken at the first spawn; null when none was free.
    ServiceAreaParkingComponent* ParkingSpot() const { return _serviceParkingSpot; }
    // Null without a tree on the object.
    engine::bt::TreeRunner* Tree() const { return _behaviourTree; }
    // The looping fork sound while the forks move; null otherwise.
    GameSoundBehavior* HydraulicSound() const { return _hydraulicSound; }

protected:
    void OnDestroy() override;

private:
    void MoveForks(float height);
    void ReturnHydraulicSound();
    void PlaySound(GameSoundType type);
    void OnSceneLoad();
    bool IsCarrier(std::int64_t parentId) const;

    const JobList* _availableJobs = nullptr;
    engine::bt::TreeRunner* _behaviourTree = nullptr;
    const engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::Crusher>>* _crushers = nullptr;
    GameSoundBehavior::Pool* _gameSoundPool = nullptr;
    engine::mediator::Mediator* _mediator = nullptr;
    ServiceAreaParkingComponent* _serviceParkingSpot = nullptr;
    const JobList* _takenJobs = nullptr;
    const engine::rx::ReactiveCollection<YardSpotComponent*>* _yardSpots = nullptr;
    Quillaret::Common::IFeatureLogger* _featureLogger = nullptr;
    engine::rx::CompositeDisposable _sceneDisposables;

    engine::rx::MessageBus* _bus = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    GameSoundBehavior* _hydraulicSound = nullptr;
    bool _spawned = false;
    bool _parkingTaken = false;
    // The current forklift's speed link, replaced at the next spawn.
    engine::rx::Subscription _speedLink;
};

} // namespace App
