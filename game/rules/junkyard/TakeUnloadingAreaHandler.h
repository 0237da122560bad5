/*
 * Declares the handler that reserves an unloading area, reaching the yard through the whole game
 * state.
 */
#pragma once

#include "game/model/jobs/JobCommands.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>

namespace App {
class GameState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Junkyard::Commands {

// Reserves the first free unloading area for a tow truck; null when none is free.
class TakeUnloadingAreaHandler final
    : public engine::mediator::IRequestHandler<Commands::TakeUnloadingAreaCommand> {
public:
    using TakeUnloadingAreaCommand = Commands::TakeUnloadingAreaCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, GameState&>;
    TakeUnloadingAreaHandler(Quillaret::Common::IFeatureLogger& logger, GameState& gameState);

    // The command's content is not used: the choice depends on list order alone. UnloadingAreas
    // keeps the area, since only the available list shrinks.
    std::shared_ptr<AppData::Entities::UnloadingArea>
    Handle(const TakeUnloadingAreaCommand& command) override;

private:
    // Borrowed references; the handler owns neither and must not outlive them.
    Quillaret::Common::IFeatureLogger& _logger;
    GameState& _gameState;
};

} // namespace App::Junkyard::Commands
