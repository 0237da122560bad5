/*
 * Picks a random spawn point, has the pool place a car there and lists it as traffic. With fewer
 * than two points it replies false before drawing a number or touching the pool.
 */
#include "game/rules/traffic/SpawnTrafficHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/traffic/TrafficState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/random/IRandom.h"

namespace App::Traffic::Commands {

SpawnTrafficHandler::SpawnTrafficHandler(GameState& gameState,
                                         AppData::Entities::ITrafficVehicleViews& trafficVehiclePool,
                                         engine::random::IRandom& random,
                                         Quillaret::Common::IFeatureLogger& logger)
    : _gameState(gameState)
    , _trafficVehiclePool(trafficVehiclePool)
    , _random(random)
    , _logger(logger) {}

bool SpawnTrafficHandler::Handle(const SpawnTrafficCommand& /*command*/) {
    TrafficState& traffic = _gameState.TrafficState;
    const auto& spawnPoints = traffic.SpawnPoints();
    if (spawnPoints.size() < 2) {
        if (!_warned) {
            _warned = true;
            _logger.Warning(TooFewSpawnPoints);
        }
        return false;
    }
    // The result is used as an index without a check, so the upper bound must be exclusive: 4
    // points allow 0 to 3.
    const int index = _random.Range(0, static_cast<int>(spawnPoints.size()));
    AppData::Entities::ITrafficVehicleView& vehicle =
        _trafficVehiclePool.SpawnView(spawnPoints[static_cast<std::size_t>(index)]);
    // Only the address is listed; DespawnTrafficHandler later finds the car by this same pointer.
    traffic.TrafficVehicles().push_back(&vehicle);
    return true;
}

} // namespace App::Traffic::Commands
