/*
 * Chooses a cashier upgrade, finds the free desk with the same name and moves that desk from the
 * available list to the working collection. Both refusals return before either list is touched.
 */
#include "game/rules/DeskHiring.h"

#include "game/model/places/Cashier.h"
#include "game/model/upgrades/EntityUpgrade.h"

#include <algorithm>
#include <string_view>

namespace App {

DeskHire HireDesk(std::vector<std::shared_ptr<AppData::Entities::Cashier>>& available,
                  engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::Cashier>>& working,
                  const std::vector<AppData::Upgrades::EntityUpgrade*>& cashierUpgrades,
                  AppData::Upgrades::EntityUpgrade* wanted) {
    const auto freeDesk = [&available](std::string_view name) {
        return std::find_if(available.begin(), available.end(),
                            [name](const auto& desk) { return desk != nullptr && desk->Name == name; });
    };

    AppData::Upgrades::EntityUpgrade* upgrade = wanted;
    auto desk = upgrade != nullptr ? freeDesk(upgrade->Name) : available.end();
    // Reached when no upgrade was wanted or its desk is not free. With levels 1, 0, 0 the second
    // upgrade is chosen, and only its desk is looked up.
    if (desk == available.end()) {
        const auto notBought =
            std::find_if(cashierUpgrades.begin(), cashierUpgrades.end(), [](const auto* candidate) {
                return candidate != nullptr && candidate->CurrentLevel().Value() == 0;
            });
        if (notBought == cashierUpgrades.end()) {
            return {nullptr, DeskHireRefusal::NoUpgradeLeft};
        }
        upgrade = *notBought;
        desk = freeDesk(upgrade->Name);
        if (desk == available.end()) {
            return {upgrade, DeskHireRefusal::NoFreeDesk};
        }
    }
    // Keep a share of the desk first: erasing destroys the list's pointer and invalidates the
    // iterator.
    std::shared_ptr<AppData::Entities::Cashier> hired = *desk;
    available.erase(desk);
    working.Add(std::move(hired));
    return {upgrade, DeskHireRefusal::None};
}

} // namespace App
