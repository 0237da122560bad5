#pragma once

#include "game/model/places/IScrapVehicleView.h"
#include "game/world/ViewPool.h"
#include "game/world/agents/BehaviorEntity.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace AppData::Entities {
struct ScrapVehicle;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::nav {
class IWaypointGraphs;
}
namespace engine::random {
class IRandom;
}

namespace App {

template <typename T>
class IIdGenerator;
class GameSubjects;
class IPathFinder;
class SettingsState;
struct SceneComponentSettings;

// The pooled scrap truck, on the "RecyclingTruckEntity" layer. It comes from the first or second
// traffic spawn point to the scrap pickup, reports there that it is waiting, stays until the player's
// tap has loaded the pile, drives back to where it came from and is marked for removal. It has no
// tree: the junkyard manager steps it once per simulation step.
//
// Template: the agent and its collider on the root; the truck makes its own follower on the traffic
// graph beside itself unless the template already has one.
class ScrapVehicleBehavior final : public BehaviorEntity, public AppData::Entities::IScrapVehicleView {
public:
    class Pool : public ViewPool<ScrapVehicleBehavior, AppData::Entities::IScrapVehicleView,
                                 std::shared_ptr<AppData::Entities::ScrapVehicle>> {
    public:
        using ViewPool::ViewPool;
    };

    static constexpr const char* GraphTag = "TrafficPathFinder";
    static constexpr const char* Layer = "RecyclingTruckEntity";
    static constexpr const char* NoSpawnPoint =
        "ScrapVehicle: no traffic spawn point; the truck starts where it stands";
    static constexpr const char* OneSpawnPoint =
        "ScrapVehicle: only one traffic spawn point; every truck starts there";
    static constexpr const char* NoPickup =
        "ScrapVehicle: no scrap pickup in the scene; the truck stops where it starts";

    ScrapVehicleBehavior();
    ~ScrapVehicleBehavior() override;

    // Set by Tick once the truck is home again after its load was collected; the junkyard manager
    // then deletes it.
    bool MarkedForDespawn = false;
    // The load record of the visit; null while pooled.
    std::shared_ptr<AppData::Entities::ScrapVehicle> Vehicle;
    // The truck's own follower, set at creation.
    IPathFinder* PathFinder = nullptr;

    const std::shared_ptr<AppData::Entities::ScrapVehicle>& ScrapVehicle() const override { return Vehicle; }

    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, GameSubjects&, SceneComponentSettings&,
                           SettingsState&, IIdGenerator<std::int64_t>&, engine::nav::IWaypointGraphs*,
                           engine::random::IRandom&, Quillaret::Common::IFeatureLogger&>;
    // Once per pooled object, before its first spawn.
    void Init(engine::mediator::Mediator& mediator, GameSubjects& gameSubjects,
              SceneComponentSettings& sceneComponents, SettingsState& settings,
              IIdGenerator<std::int64_t>& ids, engine::nav::IWaypointGraphs* graphs,
              engine::random::IRandom& random, Quillaret::Common::IFeatureLogger& logger);

    // Called by the pool.
    void Spawn(std::shared_ptr<AppData::Entities::ScrapVehicle> vehicle);
    void Despawn();
    // One simulation step: marks the truck once it is home with its load, else drives on.
    void Tick() override;
    bool Finished() const override { return MarkedForDespawn; }
    engine::core::Transform& ViewTransform() override { return GetTransform(); }

    // The follower's arrival flag: true while the truck stands at the end of its current drive.
    bool TravelCompleted() const override;
    // Sets the follower's arrival flag as a finished or newly begun drive does; the truck reacts as
    // it does to its follower (used where a drive is played by hand).
    void SetTravelCompleted(bool completed);

    // The pile has been loaded; a truck collects once a visit.
    bool Collected() const override { return _collected; }
    void MarkCollected() override { _collected = true; }
    // On its way home (or home) with the load.
    bool DrivingHome() const { return _drivingHome; }

    const glm::vec3& PickupPoint() const { return _pickupPoint; }

private:
    void OnTravelCompleted(bool completed);
    void PlaceAtStart();

    engine::mediator::Mediator* _mediator = nullptr;
    engine::random::IRandom* _random = nullptr;
    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    // The traffic state's own list, so it always shows the current points.
    const std::vector<glm::vec3>* _spawnPoints = nullptr;
    glm::vec3 _pickupPoint{0.0f};
    bool _spawned = false;
    bool _collected = false;
    bool _drivingHome = false;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App
