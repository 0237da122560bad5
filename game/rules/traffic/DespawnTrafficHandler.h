#pragma once

#include "game/model/vehicles/ITrafficVehicleView.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameState;
}

namespace App::Traffic::Commands {

struct DespawnTrafficCommand {
    using Reply = bool;
    explicit DespawnTrafficCommand(AppData::Entities::ITrafficVehicleView* vehicle)
        : Vehicle(vehicle) {}
    AppData::Entities::ITrafficVehicleView* Vehicle;
};

// Takes a car off the road whose drive is over: back to its pool and out of the traffic list.
class DespawnTrafficHandler final
    : public engine::mediator::IRequestHandler<Commands::DespawnTrafficCommand> {
public:
    using DespawnTrafficCommand = Commands::DespawnTrafficCommand;
    using Inject = engine::di::Inject<GameState&, AppData::Entities::ITrafficVehicleViews&>;
    DespawnTrafficHandler(GameState& gameState, AppData::Entities::ITrafficVehicleViews& trafficVehiclePool);

    bool Handle(const DespawnTrafficCommand& command) override;

private:
    GameState& _gameState;
    AppData::Entities::ITrafficVehicleViews& _trafficVehiclePool;
};

} // namespace App::Traffic::Commands
