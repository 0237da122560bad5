#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <cstdint>

namespace App {
class GameState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Jobs::Commands {

struct RemoveJobCommand {
    using Reply = bool;
    explicit RemoveJobCommand(std::int64_t id)
        : Id(id) {}
    const std::int64_t Id;
};

// Takes a finished (or cancelled) job off the board: from the first of taken forklift jobs, taken
// crush jobs, open pickups and taken pickups that holds it.
class RemoveJobHandler final : public engine::mediator::IRequestHandler<Commands::RemoveJobCommand> {
public:
    using RemoveJobCommand = Commands::RemoveJobCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, GameState&>;
    RemoveJobHandler(Quillaret::Common::IFeatureLogger& logger, GameState& gameState);

    bool Handle(const RemoveJobCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    GameState& _gameState;
};

} // namespace App::Jobs::Commands
