#pragma once

#include "game/model/jobs/TowTruckTasks.h"
#include "game/model/vehicles/ITrafficVehicleView.h"
#include "game/world/ViewPool.h"
#include "game/world/agents/BehaviorEntity.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::bt {
class TreeRunner;
}
namespace engine::core {
class SceneObject;
}
namespace engine::nav {
class IWaypointGraphs;
}
namespace engine::random {
class IRandom;
}
namespace engine::render {
class MeshRenderer;
}

namespace App {

template <typename T>
class IIdGenerator;
class GameSubjects;
class IPathFinder;
class SettingsState;

// One ambient car on the road: it enters at a traffic spawn point with one of its car models, drives
// over the traffic graph to another spawn point and is done. The traffic manager ticks it once a step
// and sends it back to its pool once it is no longer alive.
//
// Template: the agent on the root with "CarModels" (objects of which one is shown per trip) and a
// BehaviorTreeComponent with the traffic tree, which walks Tasks and drives each with TrafficDoTask.
// The car makes its own follower on the traffic graph unless the template already has one. A car
// without a tree drives its trip by itself, so a bare object still comes and goes.
class TrafficVehicle final : public BehaviorEntity, public AppData::Entities::ITrafficVehicleView {
public:
    class Pool : public ViewPool<TrafficVehicle, AppData::Entities::ITrafficVehicleView, glm::vec3> {
    public:
        using ViewPool::ViewPool;
    };

    using TaskList = std::vector<std::shared_ptr<AppData::Entities::BaseTask>>;

    static constexpr const char* GraphTag = "TrafficPathFinder";
    static constexpr const char* TripName = "Traffic Navigating";
    static constexpr const char* NoDestination =
        "TrafficVehicle: no spawn point to drive to but its start; the car leaves at once";

    TrafficVehicle();
    ~TrafficVehicle() override;

    // The car's own follower, set at creation.
    IPathFinder* PathFinder = nullptr;
    // The trip's one navigate task while spawned; empty between trips.
    TaskList Tasks;
    // Authored; exactly one is active while the car is spawned.
    std::vector<engine::core::SceneObject*> CarModels;

    using InitInject = engine::di::Inject<
        IIdGenerator<std::int64_t>&, GameSubjects&, AppData::Entities::NavigateTask::Factory&, SettingsState&,
        engine::nav::IWaypointGraphs*, engine::random::IRandom&, Quillaret::Common::IFeatureLogger&>;
    // Once per pooled object, before its first spawn.
    void Init(IIdGenerator<std::int64_t>& idGenerator, GameSubjects& gameSubjects,
              AppData::Entities::NavigateTask::Factory& navigateTaskFactory, SettingsState& settings,
              engine::nav::IWaypointGraphs* graphs, engine::random::IRandom& random,
              Quillaret::Common::IFeatureLogger& logger);

    // Called by the pool: a new id, a model, a destination and the trip's route.
    void Spawn(glm::vec3 position);
    // Back home, facing the identity rotation, without tasks.
    void Despawn();
    // One step of its trip (its tree's tick).
    void Tick() override;

    // True until the trip's route is used up.
    bool IsAlive() const override;
    // Where the current trip ends (the start itself when there was nowhere else to go).
    const glm::vec3& Destination() const { return _destination; }
    // The model shown this trip, and its renderer (null without models).
    int ActiveModel() const { return _activeModel; }
    engine::render::MeshRenderer* Renderer() const { return _renderer; }
    // Null without a tree on the object.
    engine::bt::TreeRunner* Tree() const { return _behaviourTree; }

private:
    void SetRandomCarModel();
    // The trip of a car without a tree, driven as the tree's task would.
    void DriveWithoutTree();

    IIdGenerator<std::int64_t>* _idGenerator = nullptr;
    AppData::Entities::NavigateTask::Factory* _navigateTasks = nullptr;
    std::shared_ptr<AppData::Entities::NavigateTask> _trip;
    engine::random::IRandom* _random = nullptr;
    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    engine::bt::TreeRunner* _behaviourTree = nullptr;
    engine::render::MeshRenderer* _renderer = nullptr;
    // The traffic state's own list, so it always shows the current points.
    const std::vector<glm::vec3>* _spawnPoints = nullptr;
    glm::vec3 _destination{0.0f};
    int _activeModel = -1;
    bool _tripStarted = false;
    engine::rx::Subscription _spawnPointsChanged;
};

} // namespace App
