#pragma once

#include "game/model/vehicles/ITrafficSpawnPoints.h"

#include "engine/di/Inject.h"

#include <glm/vec3.hpp>
#include <vector>

namespace AppData::Entities {
class ITrafficVehicleView;
}
namespace App {
class TrafficSpawnBehavior;
}

namespace App::Traffic {

// The stage's road: the spawn points of its markers, in scene order and fixed for the stage, and the
// traffic cars driving now. Both lists are the same objects for the whole stage, so whoever keeps a
// reference to one sees every change.
class TrafficState final : public AppData::Entities::ITrafficSpawnPoints {
public:
    using Inject = engine::di::Inject<std::vector<TrafficSpawnBehavior*>&>;
    explicit TrafficState(const std::vector<TrafficSpawnBehavior*>& spawnBehaviors);
    TrafficState(const TrafficState&) = delete;
    TrafficState& operator=(const TrafficState&) = delete;

    const std::vector<glm::vec3>& SpawnPoints() const override { return _spawnPoints; }

    // Spawned cars in spawn order; the traffic handlers add and remove them.
    std::vector<AppData::Entities::ITrafficVehicleView*>& TrafficVehicles() { return _trafficVehicles; }
    const std::vector<AppData::Entities::ITrafficVehicleView*>& TrafficVehicles() const {
        return _trafficVehicles;
    }

private:
    std::vector<glm::vec3> _spawnPoints;
    std::vector<AppData::Entities::ITrafficVehicleView*> _trafficVehicles;
};

} // namespace App::Traffic
