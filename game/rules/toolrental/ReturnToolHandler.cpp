/*
 * Moves a tool from the rented list back into the storage, matching it by object identity. The
 * storage is asked first, so when it refuses, the rental stays as it was and nothing is counted.
 */
#include "game/rules/toolrental/ReturnToolHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/toolrental/ToolLookup.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/shared/IFeatureLogger.h"

#include <memory>

namespace App::ToolRental::Commands {

ReturnToolHandler::ReturnToolHandler(App::GameState& gameState, Quillaret::Common::IFeatureLogger& logger)
    : _toolRentalState(gameState.ToolRentalState)
    , _logger(logger) {}

bool ReturnToolHandler::Handle(const ReturnToolCommand& command) {
    auto& rented = _toolRentalState.Rented;
    const int index = IndexOfTool(rented, command.Tool);
    if (index < 0) {
        _logger.Warning("tool " + command.Tool.Name + " is not rented and cannot be returned");
        return false;
    }
    // A handle of its own, not a reference into the list, so it stays valid after the removal
    // below.
    std::shared_ptr<AppData::Entities::Tool> tool = rented[index];
    if (!_toolRentalState.ToolStorage().AddItem(tool)) {
        return false;
    }
    rented.RemoveAt(index);
    // Recounted only after both moves: 3 stored and 2 rented become 4 + 1 = 5, while before the
    // removal the tool would count twice.
    _toolRentalState.UpdateToolsOwned();
    _toolRentalState.ToolsReturned.Set(_toolRentalState.ToolsReturned.Value() + 1);
    return true;
}

} // namespace App::ToolRental::Commands
