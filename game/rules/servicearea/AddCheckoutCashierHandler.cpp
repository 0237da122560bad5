#include "game/rules/servicearea/AddCheckoutCashierHandler.h"

#include "game/frame/shared/IFeatureLogger.h"
#include "game/model/configs/CheckoutConfig.h"
#include "game/model/places/Cashier.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/junkyard/JunkyardState.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace App::ServiceArea::Commands {

AddCheckoutCashierHandler::Reply AddCheckoutCashierHandler::Handle(const AddCheckoutCashierCommand& command) {
    auto& available = _junkyardState.AvailableCashiers;
    const auto freeDesk = [&available](std::string_view name) {
        return std::find_if(available.begin(), available.end(),
                            [name](const auto& desk) { return desk != nullptr && desk->Name == name; });
    };

    AppData::Upgrades::EntityUpgrade* upgrade = &command.Upgrade;
    auto desk = freeDesk(upgrade->Name);
    if (desk == available.end()) {
        const auto& upgrades = _checkoutConfig.CashierUpgrades;
        const auto notBought = std::find_if(upgrades.begin(), upgrades.end(), [](const auto* candidate) {
            return candidate != nullptr && candidate->CurrentLevel().Value() == 0;
        });
        if (notBought == upgrades.end()) {
            _logger.Warning("no checkout cashier upgrade with level 0 to hire a desk for " + upgrade->Name);
            return nullptr;
        }
        upgrade = *notBought;
        desk = freeDesk(upgrade->Name);
        if (desk == available.end()) {
            return nullptr;
        }
    }
    // Out of the free list before the manager hears of it, so a desk is never both free and working.
    std::shared_ptr<AppData::Entities::Cashier> hired = *desk;
    available.erase(desk);
    _junkyardState.Cashiers.Add(std::move(hired));
    return upgrade;
}

} // namespace App::ServiceArea::Commands
