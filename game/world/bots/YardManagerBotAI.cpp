/*
 * Turns a saved-up rate into vehicle purchases. A round works out how many vehicles it may buy,
 * asks for new offers if there are too few, lets the config choose and sends one purchase command
 * per affordable vehicle. The order matters: the choice is fixed before the first purchase, and
 * leftover offers are refreshed only after the last. Only completed purchases are taken off the
 * accumulator.
 */
#include "game/world/bots/YardManagerBotAI.h"

#include "game/model/bots/YardManagerBot.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/marketplace/BuyJunkVehicleHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/marketplace/RefreshVehicleAdsHandler.h"

#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <array>
#include <string>

namespace App {

using Quillaret::Common::FeatureLoggingLevel;

YardManagerBotAI::YardManagerBotAI(engine::mediator::Mediator& mediator, GameState& gameState,
                                   Marketplace::MarketplaceState& marketplaceState,
                                   TickTimer::Pool& tickTimerPool, AppData::Bots::YardManagerBot& config,
                                   Quillaret::Common::FeatureLogger::Factory& loggerFactory,
                                   engine::rx::MessageBus& bus)
    : BaseBot(mediator, tickTimerPool, config.DisplayName, bus)
    , _gameState(gameState)
    , _loggerFactory(loggerFactory)
    , _logger(loggerFactory.Create(config.DisplayName, FeatureLoggingLevel::Warning))
    , _config(config)
    , _marketplaceState(marketplaceState) {}

void YardManagerBotAI::SetLoggingLevel(FeatureLoggingLevel level) {
    _logger = _loggerFactory.Create(_config.DisplayName, level);
}

void YardManagerBotAI::OnTimer() {
    const bool tracing = _logger->Level() >= FeatureLoggingLevel::Trace;
    _vehicleBuyAccumulator += _config.PurchaseJunkVehiclesPerMinute;
    // The second argument is the room for more vehicles, so the saved-up amount can exceed what
    // one round buys; the rest is kept.
    const int toBuy = ItemsToHandle(_vehicleBuyAccumulator, _config.AvailableVehiclesToBuy());
    if (toBuy == 0) {
        if (tracing) {
            _logger->Trace(engine::text::Format(
                "cannot buy any vehicles from market.  currently only able to purchase {0:N2}.",
                _vehicleBuyAccumulator));
        }
        return;
    }

    auto& offers = _marketplaceState.JunkBuyList;
    if (offers.Count() < toBuy) {
        _mediator.Send(Marketplace::Commands::RefreshVehicleAdsCommand{});
    }
    // Fixed now: the purchases below change the offers.
    const auto chosen = _config.GetMarketplaceJunkVehicles(toBuy);
    // A yard over its capacity asks for a negative number and ends here too.
    if (chosen.empty()) {
        _logger->Trace("no vehicles available in marketplace");
        return;
    }
    // The offers left untaken are replaced once the chosen ones are bought: a vehicle that is no longer
    // offered cannot be bought.
    const bool refreshAfter = static_cast<int>(chosen.size()) < offers.Count();

    // A reference, so each check in the loop sees the balance as it stands after the purchases
    // before it.
    auto& money = _gameState.StageState.Money;
    const float discountRate = _config.MarketplaceDiscount;
    int bought = 0;
    float paid = 0.0f;
    float discounts = 0.0f;
    for (const auto& vehicle : chosen) {
        const float cost = vehicle->Cost;
        // Kept within 0 and the cost, so no discount can make a purchase pay the player.
        const float price = std::min(std::max(cost - cost * discountRate, 0.0f), cost);
        if (!(money.Value() >= price)) {
            continue;
        }
        // The command carries only the vehicle, so the price has to be set on it first. A null
        // answer means it was not bought, and the full cost must go back: 800 at a discount of 0.1
        // becomes 720, and if that stayed, the next round would discount again to 648.
        vehicle->Cost = price;
        if (_mediator.Send(Marketplace::Commands::BuyJunkVehicleCommand(vehicle)) == nullptr) {
            vehicle->Cost = cost;
            continue;
        }
        if (tracing) {
            _logger->Trace(engine::text::Format("{0} purchased junk vehicle for {1} discounted by {2:P0}",
                                                _config.DisplayName, price, discountRate));
        }
        ++bought;
        paid += price;
        discounts += cost - price;
    }
    // Depends on the choice and not on the purchases, so it is sent even when none of the chosen
    // vehicles could be paid for.
    if (refreshAfter) {
        _mediator.Send(Marketplace::Commands::RefreshVehicleAdsCommand{});
    }

    if (bought > 0) {
        std::string toast = engine::text::Format("{0} Yard {1}+{2} ", BotIcon, VehicleIcon, bought);
        engine::text::AppendFormat(toast, "{0}{1:N0}",
                                   std::array<engine::text::FormatArg, 2>{MoneyIcon, paid});
        if (discounts > 0.0f) {
            engine::text::AppendFormat(
                toast, " discounted {0:P0} {1}{2:N0}",
                std::array<engine::text::FormatArg, 3>{discountRate, MoneyIcon, discounts});
        }
        Notification(std::move(toast));
    }
    // With 2.4 saved up, 2 chosen and only 1 affordable, 1.4 remains and the next round tries
    // again with its own rate on top.
    _vehicleBuyAccumulator -= static_cast<float>(bought);
}

} // namespace App
