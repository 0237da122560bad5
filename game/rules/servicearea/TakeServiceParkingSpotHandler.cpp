/*
 * Hands out service-area parking spots by scanning the state's list in order and claiming the
 * first empty one; the claim is kept in the spot's own data.
 */
#include "game/rules/servicearea/TakeServiceParkingSpotHandler.h"

#include "game/model/layout/SceneMarkers.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/shared/IFeatureLogger.h"

namespace App::ServiceArea::Commands {

TakeServiceParkingSpotHandler::Reply
TakeServiceParkingSpotHandler::Handle(const TakeServiceParkingSpotCommand&) {
    for (App::ServiceAreaParkingComponent* spot : _serviceAreaState.ServiceAreaParkingSpots) {
        if (spot != nullptr && spot->Data.Empty) {
            // Marked before returning, so the next call passes over this spot.
            spot->Data.Empty = false;
            return spot;
        }
    }
    _logger.Warning("No Service parking available");
    return nullptr;
}

} // namespace App::ServiceArea::Commands
