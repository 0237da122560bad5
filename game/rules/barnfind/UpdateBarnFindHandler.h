#pragma once

#include "game/model/places/BarnFindType.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <cstdint>
#include <memory>

namespace App {
class GameState;
}
namespace App::BarnFind {
class BarnFindState;
}
namespace AppData::Entities {
class BarnFindAD;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::BarnFind::Commands {

struct UpdateBarnFindCommand {
    // The offer (in whatever state it ended up), or null when no offer has the id.
    using Reply = std::shared_ptr<AppData::Entities::BarnFindAD>;
    UpdateBarnFindCommand(std::int64_t barnFindId, AppData::Entities::BarnFindType state)
        : BarnFindId(barnFindId)
        , State(state) {}
    const std::int64_t BarnFindId;
    const AppData::Entities::BarnFindType State;
};

// Moves an offer along its one road: Enroute -> Available -> Accepted, Declined or Expired. An accepted
// vehicle goes straight into the first free yard spot; an acceptance that cannot be served declines.
// Any other move is refused and leaves the offer as it was, so a vehicle is never dropped twice and a
// closed offer never reopens.
class UpdateBarnFindHandler final
    : public engine::mediator::IRequestHandler<Commands::UpdateBarnFindCommand> {
public:
    using UpdateBarnFindCommand = Commands::UpdateBarnFindCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&,
                                      BarnFindState&, GameState&>;
    UpdateBarnFindHandler(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
                          BarnFindState& barnFindState, GameState& gameState);

    std::shared_ptr<AppData::Entities::BarnFindAD> Handle(const UpdateBarnFindCommand& command) override;

    static bool CanMove(AppData::Entities::BarnFindType from, AppData::Entities::BarnFindType to);

private:
    void Accept(const std::shared_ptr<AppData::Entities::BarnFindAD>& barnFind);

    Quillaret::Common::IFeatureLogger& _logger;
    engine::mediator::Mediator& _mediator;
    BarnFindState& _barnFindState;
    GameState& _gameState;
};

} // namespace App::BarnFind::Commands
