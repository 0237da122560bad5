/*
 * Rents out a stored tool: it moves the tool from the storage to the rented list, then adds its
 * rental cost to both the stage's money and the rental income.
 */
#include "game/rules/toolrental/RentToolHandler.h"

#include "game/model/configs/ToolRentalConfig.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/toolrental/ToolLookup.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/shared/IFeatureLogger.h"

#include <memory>

namespace App::ToolRental::Commands {

RentToolHandler::RentToolHandler(App::GameState& gameState, AppData::Configs::ToolRentalConfig& config,
                                 Quillaret::Common::IFeatureLogger& logger)
    : _gameState(gameState)
    , _config(config)
    , _toolRentalState(gameState.ToolRentalState)
    , _logger(logger) {}

bool RentToolHandler::Handle(const RentToolCommand& command) {
    auto& storage = _toolRentalState.ToolStorage();
    // The lookup gives a shared pointer, which keeps the tool alive through the move and for
    // reading its cost.
    std::shared_ptr<AppData::Entities::Tool> tool = FindStoredTool(storage, command.Tool);
    if (tool == nullptr) {
        _logger.Warning("tool " + command.Tool.Name + " is not in the tool storage and cannot be rented");
        return false;
    }
    _toolRentalState.Rented.Add(tool);
    storage.RemoveItem(tool);
    // Recounted once both lists are final; in between, the tool is in both.
    _toolRentalState.UpdateToolsOwned();
    auto& money = _gameState.StageState.Money;
    money.Set(money.Value() + tool->RentalCost);
    // With a rental cost of 15, money of 100 becomes 115 and income rises by the same 15.
    _config.SetIncome(_config.Income() + tool->RentalCost);
    return true;
}

} // namespace App::ToolRental::Commands
