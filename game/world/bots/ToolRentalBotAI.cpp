/*
 * Each round first scraps worn-out tools and then buys new ones, with a separate accumulator for
 * each job. Both add their rate, cap the sum by what can be handled, round it to a count and
 * subtract only what succeeded. Buying reads the number of owned tools after the scrapping, so
 * room freed by then can be used in the same round. Money is checked tool by tool rather than for
 * the whole purchase.
 */
#include "game/world/bots/ToolRentalBotAI.h"

#include "game/model/assets/ToolSO.h"
#include "game/model/bots/ToolRentalBot.h"
#include "game/model/places/Tool.h"
#include "game/model/places/ToolsStorage.h"
#include "game/rules/StageState.h"
#include "game/rules/toolrental/RefreshToolShopHandler.h"
#include "game/rules/toolrental/ToolRentalState.h"

#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"
#include "engine/text/Rounding.h"

#include <algorithm>
#include <array>
#include <string>

namespace App {

using Quillaret::Common::FeatureLoggingLevel;

ToolRentalBotAI::ToolRentalBotAI(engine::mediator::Mediator& mediator,
                                 ToolRental::ToolRentalState& toolRentalState, StageState& stageState,
                                 TickTimer::Pool& tickTimerPool, AppData::Bots::ToolRentalBot& config,
                                 Quillaret::Common::FeatureLogger::Factory& loggerFactory,
                                 engine::rx::MessageBus& bus)
    : BaseBot(mediator, tickTimerPool, config.Name, bus)
    , _loggerFactory(loggerFactory)
    , _logger(loggerFactory.Create(config.DisplayName, FeatureLoggingLevel::Warning))
    , _config(config)
    , _toolRentalState(toolRentalState)
    , _stageState(stageState) {}

void ToolRentalBotAI::SetLoggingLevel(FeatureLoggingLevel level) {
    _logger = _loggerFactory.Create(_config.DisplayName, level);
}

void ToolRentalBotAI::OnTimer() {
    // Neither accumulator grows at level 0, so an upgrade does not start with a backlog.
    if (_config.ToolRentalLevel == 0) {
        _logger->Trace("need to upgrade " + _config.DisplayName);
        return;
    }
    ScrapWornOutTools();
    BuyTools();
}

void ToolRentalBotAI::ScrapWornOutTools() {
    // Grows even while nothing is worn out, so quiet minutes are saved up: ten rounds at 0.5 allow
    // 5 scrapped tools later.
    _toolsToScrapAccumulator += _config.ScrapPerMinute;
    const auto wornOut = _config.GetAllWornOutTools();
    if (wornOut.empty()) {
        _logger->Trace("no worn out tools available to scrap.");
        return;
    }
    const int count = static_cast<int>(wornOut.size());
    // The limit is the size of the list, which keeps the index of the loop below inside it. The
    // list is not empty here, so the count cannot be negative either.
    const int toScrap = ItemsToHandle(_toolsToScrapAccumulator, static_cast<float>(count));
    if (toScrap == 0) {
        if (_logger->Level() >= FeatureLoggingLevel::Trace) {
            std::string line =
                engine::text::Format("Only able to scrap {0} tools.  ", _toolsToScrapAccumulator);
            engine::text::AppendFormat(line, "Not enough to scrap any of the {0} worn out tools yet.",
                                       std::array<engine::text::FormatArg, 1>{count});
            _logger->Trace(line);
        }
        return;
    }
    int scrapped = 0;
    for (int i = 0; i < toScrap; ++i) {
        if (wornOut[static_cast<std::size_t>(i)]->Scrap()) {
            ++scrapped;
        }
    }
    if (scrapped > 0) {
        Notification(engine::text::Format("{0}Tool Rental -{1} worn out tools", BotIcon, scrapped));
    }
    // Tools that refused to be scrapped are not charged: with 3.2 saved up, 3 tried and 2
    // scrapped, 1.2 remains.
    _toolsToScrapAccumulator -= static_cast<float>(scrapped);
}

void ToolRentalBotAI::BuyTools() {
    _toolsToBuyAccumulator += _config.ToolsPerMinute;
    int capacity = 0;
    for (const auto& container : _toolRentalState.ToolStorage().Containers) {
        capacity += container->Capacity.Value();
    }
    const int owned = _toolRentalState.ToolsOwned().Value();
    // Negative when more tools are owned than the containers hold. The clamp lets that through: a
    // capacity of 10 with 12 owned gives -2, which passes the test for 0 and is caught by the one
    // after it.
    const int canBuy = capacity - owned;
    const float buyRange = ClampToLimit(_toolsToBuyAccumulator, static_cast<float>(canBuy));
    const int toBuy = engine::text::RoundToEven(static_cast<double>(buyRange));
    if (toBuy == 0) {
        if (_logger->Level() >= FeatureLoggingLevel::Trace) {
            std::string line = "cannot buy any tools.  ";
            using Args = std::array<engine::text::FormatArg, 1>;
            engine::text::AppendFormat(line, "accumulator={0:N2} ", Args{_toolsToBuyAccumulator});
            engine::text::AppendFormat(line, "toolStorageCapacity={0} ", Args{capacity});
            engine::text::AppendFormat(line, "toolsOwned={0} ", Args{owned});
            engine::text::AppendFormat(line, "toolsCanBuy={0} ", Args{canBuy});
            engine::text::AppendFormat(line, "toolsBuyRange={0} ", Args{buyRange});
            engine::text::AppendFormat(line, "toolsToBuy={0}", Args{0});
            _logger->Trace(line);
        }
        return;
    }
    // More tools owned than the storage holds: nothing to buy, and nothing to say.
    if (toBuy < 0) {
        return;
    }

    // Must come before the choice below, so that refreshed stock can be chosen from. The loop
    // takes whatever number of tools it is given, even if that is still less than wanted.
    if (_toolRentalState.ToolShop().Count() < toBuy) {
        _mediator.Send(ToolRental::Commands::RefreshToolShopHandler::RefreshToolShopCommand{});
    }
    const auto chosen = _config.GetToolsFromShop(toBuy);
    const float discountRate = _config.ToolDiscount;
    const auto& money = _stageState.Money;
    int bought = 0;
    float paid = 0.0f;
    float discounts = 0.0f;
    for (const auto& tool : chosen) {
        // Always off the tool's list price, so a tool left in the shop is never discounted twice.
        const float listPrice = tool->Blueprint().Cost;
        // A list price of 200 at a discount of 0.25 gives 150. A rate above 1 stops at 0 and a
        // negative rate at the list price.
        const float price = std::min(std::max(listPrice - listPrice * discountRate, 0.0f), listPrice);
        // Skips the tool instead of ending the loop, so a cheaper one further on can still be
        // bought. Written as a negated comparison so a price that is not a number is refused too.
        if (!(money.Value() >= price)) {
            continue;
        }
        const float previousPrice = tool->PurchasePrice;
        // Buy takes no price, so the discounted one has to be on the tool before the call.
        tool->PurchasePrice = price;
        // Refused (storage full): the tool stays in the shop at the price it had.
        if (!tool->Buy()) {
            tool->PurchasePrice = previousPrice;
            continue;
        }
        ++bought;
        paid += price;
        discounts += listPrice - price;
    }

    if (bought > 0) {
        std::string toast = engine::text::Format("{0}Tool Rental {1}+{2} {3}{4:N0}", BotIcon,
                                                 "<sprite name=Tool-BestWrenchSet>", bought, MoneyIcon, paid);
        // Without a discount the toast ends after the amount paid.
        if (discounts > 0.0f) {
            engine::text::AppendFormat(
                toast, " discounted {0:P0} {1}{2:N0}",
                std::array<engine::text::FormatArg, 3>{discountRate, MoneyIcon, discounts});
        }
        Notification(std::move(toast));
    }
    // Unaffordable and refused tools stay saved up for later rounds. As with scrapping, rounding
    // up can leave a small debt: 0.75 buys 1 tool and leaves -0.25.
    _toolsToBuyAccumulator -= static_cast<float>(bought);
}

} // namespace App
