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
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::ToolRental::Commands {

// A customer brings a rented tool back into the storage; no money moves. Only a tool out with a
// customer can come back, so a return never makes a second copy of a tool.
class ReturnToolHandler final : public engine::mediator::IRequestHandler<Commands::ReturnToolCommand> {
public:
    using ReturnToolCommand = Commands::ReturnToolCommand;
    using Inject = engine::di::Inject<App::GameState&, Quillaret::Common::IFeatureLogger&>;
    ReturnToolHandler(App::GameState& gameState, Quillaret::Common::IFeatureLogger& logger);

    bool Handle(const ReturnToolCommand& command) override;

private:
    ToolRentalState& _toolRentalState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ToolRental::Commands
