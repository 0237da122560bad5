#pragma once

#include "game/model/jobs/TowTruckJob.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/BehaviorSubject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace App {
template <typename T>
class IIdGenerator;
}
namespace AppData::Configs {
class ServiceAreaConfig;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace engine::rx {
class MessageBus;
}

namespace AppData::Entities {

class IPathFinder;
class JunkVehicle;

// A tow truck of the service area. Idle while its job reports Completed.
class TowTruck {
public:
    using Inject = engine::di::Inject<App::IIdGenerator<std::int64_t>&, TowTruckJob::Factory&,
                                      const Configs::ServiceAreaConfig&, engine::rx::MessageBus&>;
    using Factory = engine::di::Factory<TowTruck, Upgrades::EntityUpgrade&>;

    static constexpr float BASE_TRAVEL_SPEED = 10.0f;
    // However slow the upgrade makes it, a truck still gets somewhere.
    static constexpr float MIN_TRAVEL_SPEED = 0.1f;

    TowTruck(Upgrades::EntityUpgrade& upgrade, App::IIdGenerator<std::int64_t>& ids,
             TowTruckJob::Factory& jobFactory, const Configs::ServiceAreaConfig& config,
             engine::rx::MessageBus& messageBus);
    ~TowTruck();
    TowTruck(const TowTruck&) = delete;
    TowTruck& operator=(const TowTruck&) = delete;

    const std::int64_t Id;
    const std::string Name;
    const std::string DisplayName;
    // The odometer, fed by the truck's path follower.
    engine::rx::BehaviorSubject<float> DistanceTraveled{0.0f};
    engine::rx::ReactiveProperty<float> TravelSpeed{BASE_TRAVEL_SPEED};
    // The truck's own path follower; set by its scene agent.
    IPathFinder* PathFinder = nullptr;
    // The current job; the empty, completed job while idle.
    std::shared_ptr<TowTruckJob> Job;
    // Written by the truck's scene agent.
    glm::vec3 Position{0.0f};

    bool IsIdle() const { return Job == nullptr || Job->Completed().Value(); }

    // Asks the truck's scene agent to show the vehicle on the truck.
    void SpawnAndParentJunkVehicle(std::shared_ptr<JunkVehicle> junkVehicle);

private:
    engine::rx::MessageBus& _messageBus;
    // Last, so they end before what they write.
    engine::rx::Subscription _speedChanged;
    engine::rx::Subscription _distanceChanged;
};

} // namespace AppData::Entities
