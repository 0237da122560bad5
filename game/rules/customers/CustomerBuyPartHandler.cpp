#include "game/rules/customers/CustomerBuyPartHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

#include <cmath>

namespace App::Customers::Commands {

CustomerBuyPartHandler::CustomerBuyPartHandler(GameState& gameState,
                                               Quillaret::Common::IFeatureLogger& logger)
    : _gameState(gameState)
    , _logger(logger) {}

bool CustomerBuyPartHandler::Handle(const CustomerBuyPartCommand& command) {
    // A payment can only bring money in; a broken price must not drain the till or poison it.
    if (!std::isfinite(command.Cost) || command.Cost < 0.0f) {
        _logger.Warning(engine::text::Format("customer payment refused; cost={0}", command.Cost));
        return false;
    }
    auto& money = _gameState.StageState.Money;
    money.Set(money.Value() + command.Cost);
    auto& sold = _gameState.JunkyardState.CheckoutPartsSold;
    sold.Set(sold.Value() + 1);
    return true;
}

} // namespace App::Customers::Commands
