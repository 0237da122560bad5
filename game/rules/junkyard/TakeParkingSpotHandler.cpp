/*
 * Reserves a particular parking spot by removing it from its lot's free list, which the yard state
 * picks by the spot's type. That removal also drives the yard's parking counters, so nothing is
 * counted here.
 */
#include "game/rules/junkyard/TakeParkingSpotHandler.h"

#include "game/model/places/ParkingSpot.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/junkyard/ParkingSpotTypeName.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

#include <stdexcept>

namespace App::Junkyard::Commands {

TakeParkingSpotHandler::TakeParkingSpotHandler(Quillaret::Common::IFeatureLogger& logger,
                                               JunkyardState& junkyardState)
    : _logger(logger)
    , _junkyardState(junkyardState) {}

bool TakeParkingSpotHandler::Handle(const TakeParkingSpotCommand& command) {
    // A missing spot is an ordinary refusal, without a log line.
    if (command.ParkingSpot == nullptr)
        return false;
    const auto& spot = *command.ParkingSpot;
    auto* freeSpots = _junkyardState.FreeParkingListOf(spot);
    // An unknown type is treated as a programming error and throws, unlike a spot that is merely
    // taken.
    if (freeSpots == nullptr)
        throw std::out_of_range(
            engine::text::Format("invalid parking spot type {0}", static_cast<int>(spot.Type)));
    // Two cars in one spot would each free it when they leave.
    if (!freeSpots->Remove(command.ParkingSpot)) {
        _logger.Warning(engine::text::Format("parking spot is not free; type={0} id={1}",
                                             ParkingSpotTypeName(spot.Type), spot.Id));
        return false;
    }
    // The check avoids formatting the message when tracing is off.
    if (_logger.IsTraceEnabled()) {
        _logger.Trace(engine::text::Format("taken parking spot; type={0} id={1}",
                                           ParkingSpotTypeName(spot.Type), spot.Id));
    }
    return true;
}

} // namespace App::Junkyard::Commands
