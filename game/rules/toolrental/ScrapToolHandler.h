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

// Throws a stored tool away; no money moves. A tool that is not stored is refused.
class ScrapToolHandler final : public engine::mediator::IRequestHandler<Commands::ScrapToolCommand> {
public:
    using ScrapToolCommand = Commands::ScrapToolCommand;
    using Inject = engine::di::Inject<App::GameState&, Quillaret::Common::IFeatureLogger&>;
    ScrapToolHandler(App::GameState& gameState, Quillaret::Common::IFeatureLogger& logger);

    bool Handle(const ScrapToolCommand& command) override;

private:
    ToolRentalState& _toolRentalState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ToolRental::Commands
