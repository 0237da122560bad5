#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {
struct ToolRentalBotSO;
}
namespace AppData::Configs {
class CardsConfig;
class ToolRentalConfig;
} // namespace AppData::Configs
namespace AppData::Entities {
class Tool;
class ToolsStorage;
} // namespace AppData::Entities

namespace AppData::Bots {

class IToolRentalTools;

// The tool-rental manager card's data: how fast it buys tools and scraps worn ones, its discount, the
// rental's level, and the shop and storage it works on.
class ToolRentalBot {
public:
    using Inject = engine::di::Inject<Configs::CardsConfig&, const ToolRentalBotSO&, IToolRentalTools&,
                                      Configs::ToolRentalConfig&>;
    ToolRentalBot(Configs::CardsConfig& cardsConfig, const ToolRentalBotSO& asset,
                  IToolRentalTools& toolRental, Configs::ToolRentalConfig& toolRentalConfig);
    ~ToolRentalBot();
    ToolRentalBot(const ToolRentalBot&) = delete;
    ToolRentalBot& operator=(const ToolRentalBot&) = delete;

    const std::string Name;
    const std::string DisplayName;
    float ToolsPerMinute = 0.0f;
    float ScrapPerMinute = 0.0f;
    float ToolDiscount = 0.0f;
    std::int32_t ToolRentalLevel = 0;
    std::int32_t AvailableToolStorage = 0;

    // The shop's tools, best grade first (equal grades keep the shop's order), at most `max`; none for
    // max <= 0.
    std::vector<std::shared_ptr<Entities::Tool>> GetToolsFromShop(int max) const;
    std::vector<std::shared_ptr<Entities::Tool>> GetAllWornOutTools() const;

private:
    const engine::rx::ReactiveCollection<std::shared_ptr<Entities::Tool>>& _toolsShopList;
    const Entities::ToolsStorage& _toolsStorage;
    // Last, so they end before the fields they write.
    std::vector<engine::rx::Subscription> _subscriptions;
};

} // namespace AppData::Bots
