#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>

namespace AppData::Entities {
class TowTruck;
class TowTruckJob;
} // namespace AppData::Entities
namespace App {
class GameState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Jobs::Commands {

struct TakeTowTruckJobCommand {
    using Reply = std::shared_ptr<AppData::Entities::TowTruckJob>;
    explicit TakeTowTruckJobCommand(AppData::Entities::TowTruck& towTruck)
        : TowTruck(towTruck) {}
    AppData::Entities::TowTruck& TowTruck;
};

// Hands the oldest open pickup to an idle tow truck, which reserves an unloading area for it; null
// while no pickup is open or no area is free.
class TakeTowTruckJobHandler final
    : public engine::mediator::IRequestHandler<Commands::TakeTowTruckJobCommand> {
public:
    using TakeTowTruckJobCommand = Commands::TakeTowTruckJobCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, GameState&>;
    TakeTowTruckJobHandler(Quillaret::Common::IFeatureLogger& logger, GameState& gameState);

    std::shared_ptr<AppData::Entities::TowTruckJob> Handle(const TakeTowTruckJobCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    GameState& _gameState;
};

} // namespace App::Jobs::Commands
