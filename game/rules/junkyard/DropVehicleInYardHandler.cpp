/*
 * Parks a vehicle in a yard spot in two phases: all checks come first, then all changes. A refusal
 * returns false and leaves the state as it was, with a warning unless the vehicle is null. On
 * success the spot, the yard lists, the marketplace's JunkPickedUp and, for a barn find, the
 * accepted count are updated before the highlight message goes out.
 */
#include "game/rules/junkyard/DropVehicleInYardHandler.h"

#include "game/model/layout/SceneMarkers.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/junkyard/HighlightEntity.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/rx/MessageBus.h"
#include "engine/text/Format.h"

namespace App::Junkyard::Commands {

DropVehicleInYardHandler::DropVehicleInYardHandler(Quillaret::Common::IFeatureLogger& logger,
                                                   JunkyardState& junkyardState,
                                                   Marketplace::MarketplaceState& marketplaceState,
                                                   BarnFind::BarnFindState& barnFindState,
                                                   engine::rx::MessageBus& messageBus)
    : _logger(logger)
    , _junkyardState(junkyardState)
    , _marketplaceState(marketplaceState)
    , _barnFindState(barnFindState)
    , _messageBus(messageBus) {}

bool DropVehicleInYardHandler::Handle(const DropVehicleInYardCommand& command) {
    const auto& vehicle = command.JunkVehicle;
    YardSpotComponent& spot = command.YardSpot;
    if (vehicle == nullptr)
        return false;
    // Two vehicles in one spot share its id, and one of them is lost at the next load.
    if (spot.Data.JunkVehicle != nullptr) {
        _logger.Warning(
            engine::text::Format("cannot drop vehicle {0} into yard spot {1}; it holds vehicle {2}",
                                 vehicle->Id(), spot.Id(), spot.JunkVehicleId()));
        return false;
    }
    // A spot counts as free while it is in YardAvailableSpots. One that is not listed passes only
    // if the command names that same spot as reserved: for an unlisted spot 4, a reservation of
    // spot 4 passes, while null or spot 5 is refused. A free spot passes whatever the reservation
    // says.
    const bool free = _junkyardState.YardAvailableSpots.Contains(&spot);
    if (!free && command.ReservedSpot != &spot) {
        _logger.Warning(engine::text::Format("cannot drop vehicle {0} into yard spot {1}; it is reserved",
                                             vehicle->Id(), spot.Id()));
        return false;
    }
    // Keeps one vehicle from standing in two spots and from being listed twice.
    if (_junkyardState.JunkVehiclesInYard.Contains(vehicle)) {
        _logger.Warning(
            engine::text::Format("cannot drop vehicle {0} into yard spot {1}; it is in the yard already",
                                 vehicle->Id(), spot.Id()));
        return false;
    }

    spot.SetJunkVehicle(vehicle);
    // A reserved spot has already left this list, so the removal matters for drops into a free
    // one.
    _junkyardState.YardAvailableSpots.Remove(&spot);
    _junkyardState.JunkVehiclesInYard.Add(vehicle);
    _marketplaceState.JunkPickedUp.Remove(vehicle);
    // The object's class marks a barn find. Counting after the checks means a refused drop adds
    // nothing: from 2 accepted, a successful one makes 3.
    if (dynamic_cast<const AppData::Entities::BarnFindJunkVehicle*>(vehicle.get()) != nullptr)
        _barnFindState.AcceptedBarnFinds.Set(_barnFindState.AcceptedBarnFinds.Value() + 1);
    // Published last, so a subscriber that looks the vehicle up finds it parked and listed.
    _messageBus.Publish(World::HighlightEntity{vehicle->Id(), true});
    return true;
}

} // namespace App::Junkyard::Commands
