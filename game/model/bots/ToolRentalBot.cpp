/*
 * Keeps the tool-rental manager's figures current and selects the tools it can buy or scrap. The
 * constructor subscribes to the card, rental level and owned-tool values, and each callback stores
 * the latest value in a plain field. Tool queries bypass those fields and read the shop and the
 * storage directly, so they need no refresh.
 */
#include "game/model/bots/ToolRentalBot.h"

#include "game/model/assets/ToolRentalBotSO.h"
#include "game/model/bots/IToolRentalTools.h"
#include "game/model/configs/CardsConfig.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/places/Tool.h"
#include "game/model/places/ToolsStorage.h"

#include <algorithm>

namespace AppData::Bots {

// Shop and storage are kept as references into the tool rental's state, which must therefore
// outlive the bot.
ToolRentalBot::ToolRentalBot(Configs::CardsConfig& cardsConfig, const ToolRentalBotSO& asset,
                             IToolRentalTools& toolRental, Configs::ToolRentalConfig& toolRentalConfig)
    : Name(asset.Name)
    , DisplayName(asset.DisplayName)
    , _toolsShopList(toolRental.ToolShop())
    , _toolsStorage(toolRental.ToolStorage()) {
    _subscriptions.reserve(5);
    _subscriptions.push_back(
        cardsConfig.ToolRentalManager.Subscribe([this](float value) { ToolsPerMinute = value; }));
    _subscriptions.push_back(
        cardsConfig.ScrapMonkey.Subscribe([this](float value) { ScrapPerMinute = value; }));
    _subscriptions.push_back(
        cardsConfig.FellOffTheTruck.Subscribe([this](float value) { ToolDiscount = value; }));
    _subscriptions.push_back(
        toolRentalConfig.ToolRentalLevel.Subscribe([this](std::int32_t level) { ToolRentalLevel = level; }));
    // The value stored is the number of tools owned, including those rented out, not the free
    // space left.
    _subscriptions.push_back(
        toolRental.ToolsOwned().Subscribe([this](std::int32_t count) { AvailableToolStorage = count; }));
}

ToolRentalBot::~ToolRentalBot() = default;

std::vector<std::shared_ptr<Entities::Tool>> ToolRentalBot::GetToolsFromShop(int max) const {
    std::vector<std::shared_ptr<Entities::Tool>> tools;
    // Without this a negative max would become a huge size_t below and the limit would have no
    // effect.
    if (max <= 0) {
        return tools;
    }
    // Works on a copy of the list, so sorting and cutting leave the shop's own order alone. The
    // tools are shared with the shop, not duplicated.
    tools = _toolsShopList.Items();
    // A higher grade number sorts first. Grades 1, 3, 2, 3 with max 2 give the two tools of grade
    // 3, in shop order.
    std::stable_sort(tools.begin(), tools.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->Grade) > static_cast<int>(b->Grade);
    });
    if (tools.size() > static_cast<std::size_t>(max)) {
        tools.resize(static_cast<std::size_t>(max));
    }
    return tools;
}

// The storage decides which tools are worn out. Unlike the shop query, this one takes no limit, so
// the caller applies its own scrapping rate.
std::vector<std::shared_ptr<Entities::Tool>> ToolRentalBot::GetAllWornOutTools() const {
    return _toolsStorage.GetWornOutTools();
}

} // namespace AppData::Bots
