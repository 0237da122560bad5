/*
 * Looks an offer up by id, checks the requested move with CanMove, then either writes the new
 * state or hands over to Accept. Accept needs a vehicle, a free yard spot and the yard's consent,
 * which it asks for by sending a drop command through the mediator. A null reply covers an unknown
 * id as well as a refused move.
 */
#include "game/rules/barnfind/UpdateBarnFindHandler.h"

#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/BarnFindAD.h"
#include "game/rules/GameState.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"

namespace App::BarnFind::Commands {

using AppData::Entities::BarnFindType;

UpdateBarnFindHandler::UpdateBarnFindHandler(Quillaret::Common::IFeatureLogger& logger,
                                             engine::mediator::Mediator& mediator,
                                             BarnFindState& barnFindState, GameState& gameState)
    : _logger(logger)
    , _mediator(mediator)
    , _barnFindState(barnFindState)
    , _gameState(gameState) {}

// Accepted, Declined and Expired fall to the default and so have no way out. Staying put is
// refused too: Available to Available matches none of the three targets.
bool UpdateBarnFindHandler::CanMove(BarnFindType from, BarnFindType to) {
    switch (from) {
    case BarnFindType::Enroute:
        return to == BarnFindType::Available;
    case BarnFindType::Available:
        return to == BarnFindType::Accepted || to == BarnFindType::Declined || to == BarnFindType::Expired;
    default:
        return false;
    }
}

std::shared_ptr<AppData::Entities::BarnFindAD>
UpdateBarnFindHandler::Handle(const UpdateBarnFindCommand& command) {
    const std::shared_ptr<AppData::Entities::BarnFindAD> barnFind =
        _barnFindState.FindById(command.BarnFindId);
    if (barnFind == nullptr) {
        _logger.Warning("UpdateBarnFindHandler: current barn find is null");
        return nullptr;
    }
    const BarnFindType current = barnFind->State.Value();
    // A second acceptance would drop the vehicle into a second spot; a closed offer stays closed.
    if (!CanMove(current, command.State)) {
        _logger.Warning(
            engine::text::Format("UpdateBarnFindHandler: cannot change barn find {0} from {1} to {2}",
                                 barnFind->Id, static_cast<int>(current), static_cast<int>(command.State)));
        return nullptr;
    }
    // Accept may still end in Declined, so the state is left for it to set. The offer is returned
    // either way, and the caller must read State to learn the outcome.
    if (command.State == BarnFindType::Accepted) {
        Accept(barnFind);
        return barnFind;
    }
    barnFind->State.Set(command.State);
    return barnFind;
}

// Called from Handle after the null check and CanMove, so the offer exists and was Available. Each
// failed check sets Declined and returns.
void UpdateBarnFindHandler::Accept(const std::shared_ptr<AppData::Entities::BarnFindAD>& offer) {
    AppData::Entities::BarnFindAD& barnFind = *offer;
    if (barnFind.JunkVehicle == nullptr) {
        _logger.Error(
            "cannot change barn find to accepted.  junk vehicle is null on barn find.  declined barn find.");
        barnFind.State.Set(BarnFindType::Declined);
        return;
    }
    // The yard's own list, not a copy; it must be known to hold something before index 0 is read.
    auto& freeSpots = _gameState.JunkyardState.YardAvailableSpots;
    if (freeSpots.Empty()) {
        _logger.Error("UpdateBarnFindHandler: no available yard spots.  declined barn find.");
        barnFind.State.Set(BarnFindType::Declined);
        return;
    }
    YardSpotComponent& spot = *freeSpots[0];
    // The yard has the last word on a spot; a refused drop must not count as accepted.
    if (!_mediator.Send(Junkyard::Commands::DropVehicleInYardCommand(spot, barnFind.JunkVehicle))) {
        _logger.Error("UpdateBarnFindHandler: the yard refused the barn find vehicle.  declined barn find.");
        barnFind.State.Set(BarnFindType::Declined);
        return;
    }
    // Raised before State is set, so a subscriber that reads State during this call does not yet
    // find Accepted.
    _barnFindState.BarnFindAccepted.OnNext(offer);
    barnFind.State.Set(BarnFindType::Accepted);
}

} // namespace App::BarnFind::Commands
