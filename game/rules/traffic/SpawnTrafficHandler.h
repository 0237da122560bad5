#pragma once

#include "game/model/vehicles/ITrafficVehicleView.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::random {
class IRandom;
}

namespace App::Traffic::Commands {

struct SpawnTrafficCommand {
    using Reply = bool;
};

// Puts one more car on the road at a random spawn point. A road needs two ends, one to enter and
// one to drive to: with fewer the car is not spawned and the reply is false.
class SpawnTrafficHandler final : public engine::mediator::IRequestHandler<Commands::SpawnTrafficCommand> {
public:
    using SpawnTrafficCommand = Commands::SpawnTrafficCommand;
    static constexpr const char* TooFewSpawnPoints = "traffic needs at least 2 spawn points, none spawned";

    using Inject = engine::di::Inject<GameState&, AppData::Entities::ITrafficVehicleViews&,
                                      engine::random::IRandom&, Quillaret::Common::IFeatureLogger&>;
    SpawnTrafficHandler(GameState& gameState, AppData::Entities::ITrafficVehicleViews& trafficVehiclePool,
                        engine::random::IRandom& random, Quillaret::Common::IFeatureLogger& logger);

    bool Handle(const SpawnTrafficCommand& command) override;

private:
    GameState& _gameState;
    AppData::Entities::ITrafficVehicleViews& _trafficVehiclePool;
    engine::random::IRandom& _random;
    Quillaret::Common::IFeatureLogger& _logger;
    // A stage without a road would say so every few seconds; once is enough.
    bool _warned = false;
};

} // namespace App::Traffic::Commands
