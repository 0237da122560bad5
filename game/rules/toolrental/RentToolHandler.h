#pragma once

#include "game/model/places/ToolCommands.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameState;
}
namespace App::ToolRental {
class ToolRentalState;
}
namespace AppData::Configs {
class ToolRentalConfig;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::ToolRental::Commands {

// A customer takes a stored tool and pays its rental cost. Only a tool in the storage can be rented,
// so a tool is never out twice nor paid for twice.
class RentToolHandler final : public engine::mediator::IRequestHandler<Commands::RentToolCommand> {
public:
    using RentToolCommand = Commands::RentToolCommand;
    using Inject = engine::di::Inject<App::GameState&, AppData::Configs::ToolRentalConfig&,
                                      Quillaret::Common::IFeatureLogger&>;
    RentToolHandler(App::GameState& gameState, AppData::Configs::ToolRentalConfig& config,
                    Quillaret::Common::IFeatureLogger& logger);

    bool Handle(const RentToolCommand& command) override;

private:
    App::GameState& _gameState;
    AppData::Configs::ToolRentalConfig& _config;
    ToolRentalState& _toolRentalState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ToolRental::Commands
