#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <string>
#include <utility>

namespace AppData::Entities {
class IJob;
}
namespace App {
class GameState;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Jobs::Commands {

struct TakeForkliftJobCommand {
    using Reply = std::shared_ptr<AppData::Entities::IJob>;
    explicit TakeForkliftJobCommand(std::string jobType)
        : JobType(std::move(jobType)) {}
    const std::string JobType;
};

// Hands the oldest open forklift job of the asked type to an idle forklift. A job that brings a
// vehicle into the yard is only handed out together with a reserved yard spot: without one the
// vehicle would end its trip on the forks, so the job then stays open.
class TakeForkliftJobHandler final
    : public engine::mediator::IRequestHandler<Commands::TakeForkliftJobCommand> {
public:
    using TakeForkliftJobCommand = Commands::TakeForkliftJobCommand;
    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&, GameState&>;
    TakeForkliftJobHandler(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
                           GameState& gameState);

    std::shared_ptr<AppData::Entities::IJob> Handle(const TakeForkliftJobCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    engine::mediator::Mediator& _mediator;
    GameState& _gameState;
};

} // namespace App::Jobs::Commands
