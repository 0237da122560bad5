#pragma once

#include "game/model/places/ToolCommands.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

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
    using Inject = engine::di::Inject<ToolRentalState&, Quillaret::Common::IFeatureLogger&>;
    ScrapToolHandler(ToolRentalState& toolRentalState, Quillaret::Common::IFeatureLogger& logger)
        : _toolRentalState(toolRentalState)
        , _logger(logger) {}

    bool Handle(const ScrapToolCommand& command) override;

private:
    ToolRentalState& _toolRentalState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ToolRental::Commands
