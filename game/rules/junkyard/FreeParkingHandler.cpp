/*
 * Returns a parking spot to the free list for its type: Core spots go to FreeParkingSpots, spots
 * of every other type to PartsShopFreeParkingSpots. A null spot is refused silently, one that is
 * already listed with a warning.
 */
#include "game/rules/junkyard/FreeParkingHandler.h"

#include "game/model/places/ParkingSpot.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/junkyard/ParkingSpotTypeName.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

namespace App::Junkyard::Commands {

FreeParkingHandler::FreeParkingHandler(Quillaret::Common::IFeatureLogger& logger,
                                       JunkyardState& junkyardState)
    : _logger(logger)
    , _junkyardState(junkyardState) {}

bool FreeParkingHandler::Handle(const FreeParkingCommand& command) {
    if (command.ParkingSpot == nullptr)
        return false;
    const auto& spot = *command.ParkingSpot;
    // Bound by reference, so the check and the addition below work on the same list in the shared
    // state and not on a copy.
    auto& freeSpots = spot.Type == AppData::Entities::ParkingSpotType::Core
                          ? _junkyardState.FreeParkingSpots
                          : _junkyardState.PartsShopFreeParkingSpots;
    // A second entry could let the same spot be given out twice.
    if (freeSpots.Contains(command.ParkingSpot)) {
        _logger.Warning(engine::text::Format("parking spot is already free; type={0} id={1}",
                                             ParkingSpotTypeName(spot.Type), spot.Id));
        return false;
    }
    freeSpots.Add(command.ParkingSpot);
    // The text is built only while tracing is on, which spares the formatting otherwise.
    if (_logger.IsTraceEnabled()) {
        _logger.Trace(engine::text::Format("freed parking spot; type={0} id={1}",
                                           ParkingSpotTypeName(spot.Type), spot.Id));
    }
    return true;
}

} // namespace App::Junkyard::Commands
