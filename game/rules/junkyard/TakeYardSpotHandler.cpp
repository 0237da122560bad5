/*
 * Hands out yard spots from the front of the free list, so the order of that list decides which
 * spot is filled next.
 */
#include "game/rules/junkyard/TakeYardSpotHandler.h"

#include "game/model/layout/SceneMarkers.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

namespace App::Junkyard::Commands {

TakeYardSpotHandler::TakeYardSpotHandler(Quillaret::Common::IFeatureLogger& logger,
                                         JunkyardState& junkyardState)
    : _logger(logger)
    , _junkyardState(junkyardState) {}

YardSpotComponent* TakeYardSpotHandler::Handle(const TakeYardSpotCommand&) {
    auto& spots = _junkyardState.YardAvailableSpots;
    if (spots.Empty()) {
        _logger.Warning("no available yard spots");
        return nullptr;
    }
    // Read before RemoveAt, which shifts the next spot to index 0. The pointer is non-owning, and
    // YardSpots still lists the spot.
    YardSpotComponent* spot = spots[0];
    spots.RemoveAt(0);
    _logger.Trace(engine::text::Format("taken id={0}", spot->Id()));
    return spot;
}

} // namespace App::Junkyard::Commands
