#include "game/rules/traffic/TrafficState.h"

#include "game/model/layout/TrafficSpawnBehavior.h"

namespace App::Traffic {

namespace {
// Cars come every few seconds and leave at the end of their route; this many fit without growing.
constexpr std::size_t ExpectedTraffic = 32;
} // namespace

TrafficState::TrafficState(const std::vector<TrafficSpawnBehavior*>& spawnBehaviors) {
    _spawnPoints.reserve(spawnBehaviors.size());
    for (const TrafficSpawnBehavior* marker : spawnBehaviors) {
        if (marker != nullptr) {
            _spawnPoints.push_back(marker->WorldPosition());
        }
    }
    _trafficVehicles.reserve(ExpectedTraffic);
}

} // namespace App::Traffic
