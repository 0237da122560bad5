#pragma once

#include "game/world/agents/BehaviorEntity.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace AppData::Entities {
class CustomerVehicle;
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
class IPathFinder;
class SettingsState;

// The car a customer comes in: one pooled scene object per car on the stage. It appears at its
// record's road spawn point with one of its car models, painted in the record's colour, and is driven
// by its customer's tree tasks over the road graph to a parking spot and back.
//
// Template: the car on the root with "CarModels" (objects of which one is shown per visit; a model's
// body materials have "Car" in their names). The car makes its own follower on the graph tagged
// "RoadPathFinder" unless the template already has one.
class CustomerVehicleComponent final : public BehaviorEntity {
public:
    // The record is the customer's own and lives as long as the visit that spawns the car.
    // The stage's context may end the pool before the customers holding its cars are given back;
    // the cars still out are told, so nobody returns one to a pool that is gone.
    class Pool
        : public engine::di::MemoryPool<CustomerVehicleComponent, const AppData::Entities::CustomerVehicle*> {
    public:
        using engine::di::MemoryPool<CustomerVehicleComponent,
                                     const AppData::Entities::CustomerVehicle*>::MemoryPool;
        ~Pool() override {
            ForEachActive([](CustomerVehicleComponent& car) { car._poolGone = true; });
        }
    };

    static constexpr const char* GraphTag = "RoadPathFinder";
    // Only materials named with this take the car's colour.
    static constexpr std::string_view CarMaterial = "Car";

    CustomerVehicleComponent();
    ~CustomerVehicleComponent() override;

    // The car's own follower, set at creation.
    IPathFinder* PathFinder = nullptr;
    // Authored; exactly one is active while the car is spawned.
    std::vector<engine::core::SceneObject*> CarModels;
    // The record of the current visit; null while pooled.
    const AppData::Entities::CustomerVehicle* Data = nullptr;

    using InitInject = engine::di::Inject<SettingsState&, IIdGenerator<std::int64_t>&,
                                          engine::nav::IWaypointGraphs*, engine::random::IRandom&>;
    // Once per pooled object, before its first spawn: the follower, and Home where the car stands.
    void Init(SettingsState& settings, IIdGenerator<std::int64_t>& ids, engine::nav::IWaypointGraphs* graphs,
              engine::random::IRandom& random);

    // Called by the pool: at the record's spawn point (its Home for this visit), one model, the colour.
    void Spawn(const AppData::Entities::CustomerVehicle* customerVehicle);
    void Despawn();

    // Shows one model drawn at random and takes its renderer (the model's own, else its first child's).
    void SetRandomCarModel();
    // Paints the first "Car" material of the model's renderer and of every renderer below it.
    void SetCarColor();

    // The model shown this visit (-1 without models), and its renderer (null without one).
    int ActiveModel() const { return _activeModel; }
    engine::render::MeshRenderer* Renderer() const { return _renderer; }
    // True once the pool that made this car has ended.
    bool PoolGone() const { return _poolGone; }

private:
    engine::random::IRandom* _random = nullptr;
    engine::render::MeshRenderer* _renderer = nullptr;
    // Reused at every spawn, so colouring a warm car allocates nothing.
    std::vector<engine::render::MeshRenderer*> _renderers;
    int _activeModel = -1;
    bool _poolGone = false;
};

} // namespace App
