/*
 * Replaces the marketplace offers with newly created vehicles, their number taken from the monitor
 * setting.
 */
#include "game/rules/marketplace/RefreshVehicleAdsHandler.h"

#include "game/model/configs/MarketplaceConfig.h"
#include "game/rules/GameState.h"
#include "game/rules/marketplace/MarketplaceState.h"

#include "engine/text/Rounding.h"

#include <memory>

namespace App::Marketplace::Commands {

RefreshVehicleAdsHandler::RefreshVehicleAdsHandler(
    GameState& gameState, AppData::Configs::MarketplaceConfig& marketplaceConfig,
    AppData::Entities::JunkVehicle::Factory& junkVehicleFactory)
    : _gameState(gameState)
    , _marketplaceConfig(marketplaceConfig)
    , _junkVehicleFactory(junkVehicleFactory) {}

bool RefreshVehicleAdsHandler::Handle(const RefreshVehicleAdsCommand&) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const int count = engine::text::RoundToEven(_marketplaceConfig.MonitorProperty.Value());
    auto& offers = _gameState.MarketplaceState.JunkBuyList;
    // Cleared even when the count is zero or less, which leaves no offers at all.
    offers.Clear();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<AppData::Entities::JunkVehicle> vehicle = _junkVehicleFactory.Create(nullptr);
        // The factory has logged why it could not build one; an empty row would sell nothing.
        if (vehicle != nullptr) {
            // A failed creation is not retried, so the list can end up shorter than count.
            offers.Add(std::move(vehicle));
        }
    }
    // Reports completion, not that any offer was created.
    return true;
}

} // namespace App::Marketplace::Commands
