/*
 * Gives a car back to its pool, then strikes its pointer from the traffic list. A null car or one
 * no longer listed also gets true.
 */
#include "game/rules/traffic/DespawnTrafficHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/traffic/TrafficState.h"

#include <algorithm>

namespace App::Traffic::Commands {

DespawnTrafficHandler::DespawnTrafficHandler(GameState& gameState,
                                             AppData::Entities::ITrafficVehicleViews& trafficVehiclePool)
    : _gameState(gameState)
    , _trafficVehiclePool(trafficVehiclePool) {}

bool DespawnTrafficHandler::Handle(const DespawnTrafficCommand& command) {
    if (command.Vehicle == nullptr) {
        return true;
    }
    // The pool ignores a car that is already back, so a second despawn changes nothing.
    _trafficVehiclePool.DespawnView(*command.Vehicle);
    auto& vehicles = _gameState.TrafficState.TrafficVehicles();
    // Compares pointer values only, so the car itself is not touched after going back to the pool.
    const auto found = std::find(vehicles.begin(), vehicles.end(), command.Vehicle);
    if (found != vehicles.end()) {
        // Closes the gap and keeps the other cars in spawn order.
        vehicles.erase(found);
    }
    return true;
}

} // namespace App::Traffic::Commands
