#include "game/rules/toolrental/ScrapToolHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/toolrental/ToolLookup.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/shared/IFeatureLogger.h"

#include <memory>

namespace App::ToolRental::Commands {

ScrapToolHandler::ScrapToolHandler(App::GameState& gameState, Quillaret::Common::IFeatureLogger& logger)
    : _toolRentalState(gameState.ToolRentalState)
    , _logger(logger) {}

bool ScrapToolHandler::Handle(const ScrapToolCommand& command) {
    auto& storage = _toolRentalState.ToolStorage();
    // Held until the end: the storage may have held the last handle on the tool that sent this command.
    std::shared_ptr<AppData::Entities::Tool> tool = FindStoredTool(storage, command.Tool);
    if (tool == nullptr) {
        _logger.Warning("tool " + command.Tool.Name + " is not in the tool storage and cannot be scrapped");
        return false;
    }
    storage.RemoveItem(tool);
    _toolRentalState.UpdateToolsOwned();
    return true;
}

} // namespace App::ToolRental::Commands
