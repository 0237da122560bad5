/*
 * Hands out unloading areas from the front of the free list; an area counts as reserved once it
 * has left that list.
 */
#include "game/rules/junkyard/TakeUnloadingAreaHandler.h"

#include "game/model/places/UnloadingArea.h"
#include "game/rules/GameState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IFeatureLogger.h"

namespace App::Junkyard::Commands {

TakeUnloadingAreaHandler::TakeUnloadingAreaHandler(Quillaret::Common::IFeatureLogger& logger,
                                                   GameState& gameState)
    : _logger(logger)
    , _gameState(gameState) {}

std::shared_ptr<AppData::Entities::UnloadingArea>
TakeUnloadingAreaHandler::Handle(const TakeUnloadingAreaCommand&) {
    auto& areas = _gameState.JunkyardState.AvailableUnloadingAreas;
    if (areas.Empty()) {
        // Running out is reported by a warning and a null reply, not by an exception.
        _logger.Warning("TakeUnloadingAreaHandler: No unloading area available to take");
        return nullptr;
    }
    // Copied before the removal, so the area stays owned after its list entry is gone.
    std::shared_ptr<AppData::Entities::UnloadingArea> area = areas[0];
    areas.RemoveAt(0);
    return area;
}

} // namespace App::Junkyard::Commands
