/*
 * Moves a tool from the shop into the storage and charges for it. The checks come before the first
 * change, and the shop, the money and the income are touched only once the storage has accepted
 * the tool.
 */
#include "game/rules/toolrental/BuyToolHandler.h"

#include "game/model/configs/ToolRentalConfig.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/toolrental/ToolLookup.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

#include <memory>

namespace App::ToolRental::Commands {

BuyToolHandler::BuyToolHandler(Quillaret::Common::IFeatureLogger& logger, App::GameState& gameState,
                               AppData::Configs::ToolRentalConfig& config)
    : _logger(logger)
    , _gameState(gameState)
    , _config(config)
    , _toolRentalState(gameState.ToolRentalState) {}

bool BuyToolHandler::Handle(const BuyToolCommand& command) {
    auto& shop = _toolRentalState.ToolShop();
    const int index = IndexOfTool(shop, command.Tool);
    if (index < 0) {
        _logger.Warning("shop item null");
        return false;
    }
    auto& storage = _toolRentalState.ToolStorage();
    // Rented tools come back into the storage, so they count against its room too.
    if (_toolRentalState.ToolsOwned().Value() >= storage.TotalCapacity.Value()) {
        _logger.Warning("tool storage full");
        return false;
    }
    auto& money = _gameState.StageState.Money;
    // Any comparison with NaN is false, so the negated tests below refuse it, where a plain price
    // < 0 would let it through. An equal purse is enough: 50 money buys at 50 and leaves 0.
    const float price = command.Tool.PurchasePrice;
    // A NaN or negative price, or a purse that does not cover it, never buys.
    if (!(price >= 0.0f) || !(money.Value() >= price)) {
        _logger.Warning(engine::text::Format("unable to buy tool {0}: price {1} is more than money {2}",
                                             command.Tool.Name, price, money.Value()));
        return false;
    }
    // This copy of the pointer keeps the tool alive when its shop entry is removed.
    std::shared_ptr<AppData::Entities::Tool> tool = shop[index];
    if (!storage.AddItem(tool)) {
        return false;
    }
    shop.RemoveAt(index);
    // Recounted after the move, because the next purchase compares this count with the capacity.
    _toolRentalState.UpdateToolsOwned();
    money.Set(money.Value() - price);
    // The purchase counts against income: at a price of 30, income of 20 becomes -10.
    _config.SetIncome(_config.Income() - price);
    return true;
}

} // namespace App::ToolRental::Commands
