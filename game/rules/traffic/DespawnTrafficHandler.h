#pragma once

#include "game/world/traffic/TrafficVehicle.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameState;
}

namespace App::Traffic::Commands {

struct DespawnTrafficCommand {
    using Reply = bool;
    explicit DespawnTrafficCommand(TrafficVehicle* vehicle)
        : Vehicle(vehicle) {}
    TrafficVehicle* Vehicle;
};

// Takes a car off the road whose drive is over: back to its pool and out of the traffic list.
class DespawnTrafficHandler final
    : public engine::mediator::IRequestHandler<Commands::DespawnTrafficCommand> {
public:
    using DespawnTrafficCommand = Commands::DespawnTrafficCommand;
    using Inject = engine::di::Inject<GameState&, TrafficVehicle::Pool&>;
    DespawnTrafficHandler(GameState& gameState, TrafficVehicle::Pool& trafficVehiclePool);

    bool Handle(const DespawnTrafficCommand& command) override;

private:
    GameState& _gameState;
    TrafficVehicle::Pool& _trafficVehiclePool;
};

} // namespace App::Traffic::Commands
