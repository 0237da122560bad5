/*
 * Puts a yard spot back into YardAvailableSpots, the list that a drop checks and removes the spot
 * from.
 */
#include "game/rules/junkyard/FreeYardSpotHandler.h"

#include "game/model/layout/SceneMarkers.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

namespace App::Junkyard::Commands {

FreeYardSpotHandler::FreeYardSpotHandler(Quillaret::Common::IFeatureLogger& logger,
                                         JunkyardState& junkyardState)
    : _logger(logger)
    , _junkyardState(junkyardState) {}

bool FreeYardSpotHandler::Handle(const FreeYardSpotCommand& command) {
    auto& spots = _junkyardState.YardAvailableSpots;
    // The list stores this address, so the spot must outlive its entry.
    YardSpotComponent* spot = &command.YardSpot;
    // Only the list is checked, not whether the spot still holds a vehicle; emptying it is up to
    // the caller.
    if (spots.Contains(spot)) {
        _logger.Warning(engine::text::Format("yard spots already available; id={0}", spot->Id()));
        return false;
    }
    spots.Add(spot);
    _logger.Trace(engine::text::Format("freed id={0}", spot->Id()));
    return true;
}

} // namespace App::Junkyard::Commands
