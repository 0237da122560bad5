/*
 * Makes an unloading area available again, given only its id. Handle looks the id up among all
 * areas, then among the available ones, and adds the area only if it is known and not yet
 * available. Both refusals log a warning and return false.
 */
#include "game/rules/junkyard/FreeUnloadingAreaHandler.h"

#include "game/model/places/UnloadingArea.h"
#include "game/rules/GameState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

#include <algorithm>

namespace App::Junkyard::Commands {

namespace {

// Works for either list, skips null entries and returns a shared pointer to the first match, or
// null.
template <class TList>
std::shared_ptr<AppData::Entities::UnloadingArea> FindById(const TList& areas, std::int64_t id) {
    const auto found = std::find_if(areas.begin(), areas.end(),
                                    [id](const auto& area) { return area != nullptr && area->Id == id; });
    return found != areas.end() ? *found : nullptr;
}

} // namespace

FreeUnloadingAreaHandler::FreeUnloadingAreaHandler(Quillaret::Common::IFeatureLogger& logger,
                                                   GameState& gameState)
    : _logger(logger)
    , _gameState(gameState) {}

bool FreeUnloadingAreaHandler::Handle(const FreeUnloadingAreaCommand& command) {
    auto& yard = _gameState.JunkyardState;
    // Taken from the full list, so the available list gets the very same object.
    std::shared_ptr<AppData::Entities::UnloadingArea> area = FindById(yard.UnloadingAreas, command.Id);
    if (area == nullptr) {
        _logger.Warning(
            engine::text::Format("FreeUnloadingAreaHandler: Unloading area {0} not found", command.Id));
        return false;
    }
    // With areas 1, 2 and 3 known and 1 and 3 available, freeing 2 adds it, while freeing 3 stops
    // here instead of listing it twice.
    if (FindById(yard.AvailableUnloadingAreas, command.Id) != nullptr) {
        _logger.Warning(engine::text::Format("FreeUnloadingAreaHandler: Unloading area {0} already available",
                                             command.Id));
        return false;
    }
    // Only the local pointer is moved; UnloadingAreas keeps its own.
    yard.AvailableUnloadingAreas.Add(std::move(area));
    return true;
}

} // namespace App::Junkyard::Commands
