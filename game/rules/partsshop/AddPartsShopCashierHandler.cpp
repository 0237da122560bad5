#include "game/rules/partsshop/AddPartsShopCashierHandler.h"

#include "game/frame/shared/IFeatureLogger.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/places/Cashier.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/partsshop/PartsShopState.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace App::PartsShop::Commands {

AddPartsShopCashierHandler::Reply
AddPartsShopCashierHandler::Handle(const AddPartsShopCashierCommand& command) {
    auto& available = _partsShopState.AvailableCashiers;
    const auto freeDesk = [&available](std::string_view name) {
        return std::find_if(available.begin(), available.end(),
                            [name](const auto& desk) { return desk != nullptr && desk->Name == name; });
    };

    AppData::Upgrades::EntityUpgrade* upgrade = command.Upgrade;
    auto desk = upgrade != nullptr ? freeDesk(upgrade->Name) : available.end();
    if (desk == available.end()) {
        const auto& upgrades = _config.CashierUpgrades;
        const auto notBought = std::find_if(upgrades.begin(), upgrades.end(), [](const auto* candidate) {
            return candidate != nullptr && candidate->CurrentLevel().Value() == 0;
        });
        if (notBought == upgrades.end()) {
            _logger.Warning("no parts cashier upgrade at level 0 is left to hire a desk");
            return nullptr;
        }
        upgrade = *notBought;
        desk = freeDesk(upgrade->Name);
        if (desk == available.end()) {
            _logger.Warning("no free parts department desk for " + upgrade->Name);
            return nullptr;
        }
    }
    // Out of the free list before the manager hears of it, so a desk is never both free and working.
    std::shared_ptr<AppData::Entities::Cashier> hired = *desk;
    available.erase(desk);
    _partsShopState.Cashiers.Add(std::move(hired));
    return upgrade;
}

} // namespace App::PartsShop::Commands
