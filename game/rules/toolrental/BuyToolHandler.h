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

// Moves a shop tool into the storage at its price at that moment. Refused when the tool is no longer
// on offer, when the tools owned (stored and rented) fill the storage, or when the money does not
// cover the price.
class BuyToolHandler final : public engine::mediator::IRequestHandler<Commands::BuyToolCommand> {
public:
    using BuyToolCommand = Commands::BuyToolCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, App::GameState&,
                                      AppData::Configs::ToolRentalConfig&>;
    BuyToolHandler(Quillaret::Common::IFeatureLogger& logger, App::GameState& gameState,
                   AppData::Configs::ToolRentalConfig& config);

    bool Handle(const BuyToolCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    App::GameState& _gameState;
    AppData::Configs::ToolRentalConfig& _config;
    ToolRentalState& _toolRentalState;
};

} // namespace App::ToolRental::Commands
