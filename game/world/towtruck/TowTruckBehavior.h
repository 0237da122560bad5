#pragma once

#include "game/frame/TimeStepLoop.h"
#include "game/world/agents/BehaviorEntity.h"
#include "game/world/audio/GameSoundBehavior.h"
#include "game/world/yard/JunkVehicleBehavior.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace AppData::Entities {
class BaseTask;
class TowTruck;
} // namespace AppData::Entities
namespace App::Jobs {
class JobsState;
}
namespace App::Junkyard {
class JunkyardState;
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

namespace App {

template <typename T>
class IIdGenerator;
class IPathFinder;
class ServiceAreaParkingComponent;
class SettingsState;
class UIState;
class VehiclePathFinderComponent;

// The tow-truck agent: one pooled scene object per tow truck of the fleet. It stands at the service
// parking spot it takes when it is made, asks the job board for a pickup every frame while it is idle,
// and carries each job out with its behaviour tree (drive to the vehicle, take its view onto the
// flatbed, drive to the unloading area, wait for a forklift), ticked once per simulation step.
//
// Template: the agent on the root, "FlatbedPosition" (the object a carried vehicle becomes the first
// child of), "Outline" (the model's outline) and a BehaviorTreeComponent with the truck's tree. The
// truck makes its own road follower beside itself unless the template already has one. A bare object
// (no template) still parks, highlights and carries; without a tree it takes no jobs.
class TowTruckBehavior final : public BehaviorEntity {
public:
    class Pool
        : public engine::di::MemoryPool<TowTruckBehavior, std::shared_ptr<AppData::Entities::TowTruck>> {
    public:
        using engine::di::MemoryPool<TowTruckBehavior,
                                     std::shared_ptr<AppData::Entities::TowTruck>>::MemoryPool;
    };

    using TaskList = std::vector<std::shared_ptr<AppData::Entities::BaseTask>>;

    // The graph the truck's own follower drives on.
    static constexpr const char* RoadGraphTag = "RoadPathFinder";

    TowTruckBehavior();
    ~TowTruckBehavior() override;

    // The truck's Name (its upgrade's), set at spawn.
    std::string Name;
    // The truck's own road follower, set at creation.
    IPathFinder* PathFinder = nullptr;
    // The truck shown, set at spawn and kept after a despawn.
    std::shared_ptr<AppData::Entities::TowTruck> TowTruckMB;
    // Authored; the truck's own transform when the template has none.
    engine::core::Transform* FlatbedPosition = nullptr;
    // Authored; null on a bare object.
    engine::render::Outline* Outline = nullptr;

    // The current job's tasks; empty while idle (and before the first spawn).
    const TaskList& Tasks() const;
    const std::shared_ptr<AppData::Entities::TowTruck>& Data() const { return TowTruckMB; }
    // The service spot taken at creation; null when none was free.
    ServiceAreaParkingComponent* ParkingSpot() const { return _parkingSpot; }
    // Null without a tree on the object.
    engine::bt::TreeRunner* Tree() const { return _behaviourTree; }

    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, Upgrades::UpgradeState&, Junkyard::JunkyardState&,
                           Jobs::JobsState&, UIState&, GameSoundBehavior::Pool&, JunkVehicleBehavior::Pool*,
                           TimeStepLoop::Pool&, engine::rx::MessageBus&, SettingsState&,
                           IIdGenerator<std::int64_t>&, engine::nav::IWaypointGraphs*,
                           Quillaret::Common::IFeatureLogger&>;
    // Once per pooled object, before its first spawn.
    void Init(engine::mediator::Mediator& mediator, Upgrades::UpgradeState& upgradeState,
              Junkyard::JunkyardState& junkyardState, Jobs::JobsState& jobsState, UIState& uiState,
              GameSoundBehavior::Pool& soundPool, JunkVehicleBehavior::Pool* junkVehiclePool,
              TimeStepLoop::Pool& loopPool, engine::rx::MessageBus& bus, SettingsState& settings,
              IIdGenerator<std::int64_t>& ids, engine::nav::IWaypointGraphs* graphs,
              Quillaret::Common::IFeatureLogger& logger);

    // Called by the pool.
    void Spawn(std::shared_ptr<AppData::Entities::TowTruck> towTruck);
    void Despawn();

protected:
    void Update(const engine::core::FrameTime& time) override;

private:
    bool IsIdle() const;
    bool IsJobAvailable() const;
    bool IsYardSpotAvailable() const;
    bool IsUnloadingAreaAvailable() const;

    void MakeTree();
    void WatchPosition();
    void TakeJob();
    // Mirrors the current job's tasks into the list the tree walks.
    void FollowJob();
    bool IsCarrier(std::int64_t parentId) const;

    engine::mediator::Mediator* _mediator = nullptr;
    Junkyard::JunkyardState* _junkyardState = nullptr;
    Jobs::JobsState* _jobsState = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    JunkVehicleBehavior::Pool* _junkVehiclePool = nullptr;
    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    ServiceAreaParkingComponent* _parkingSpot = nullptr;
    engine::bt::TreeRunner* _behaviourTree = nullptr;
    engine::rx::CompositeDisposable _sceneDisposables;

    // The tree's view of Tasks: a list it may bind to, refilled when a job is taken or completes.
    TaskList _treeTasks;
    glm::vec3 _lastPosition{0.0f};
    bool _spawned = false;
    // Links of the current truck, replaced at the next spawn.
    engine::rx::Subscription _speedLink;
    engine::rx::Subscription _distanceLink;
    engine::rx::Subscription _jobCompleted;
};

} // namespace App
